#pragma once
// A small PDF file for tests: the given objects (numbered from 1) and the
// cross-reference table computed, so any PDF reader opens it.
#include <cstdio>
#include <string>
#include <vector>

namespace vyn::test {

inline std::string MaakPdf(const std::vector<std::string>& objecten) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> plaats;
  for (std::size_t i = 0; i < objecten.size(); ++i) {
    plaats.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objecten[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objecten.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t p : plaats) {
    char regel[32];
    std::snprintf(regel, sizeof regel, "%010zu 00000 n \n", p);
    pdf += regel;
  }
  return pdf + "trailer\n<< /Size " + std::to_string(objecten.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
}

}  // namespace vyn::test
