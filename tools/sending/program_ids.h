#pragma once
// The ProgramIDs that all of the maker's programs share in the sending module's
// lists: the year of each, its display name and the classes that need care.
#include <cstdint>
#include <string>

namespace vyn {

class TStatusRecord;

int32_t ProgramIDNaarJaar(int32_t id);
void ProgramIDNaarSoortNaam(int32_t id, std::string& tekst);
std::string ProgramIDNaarSoortNaam(int32_t id);

bool IsIBProgramID(int32_t id);
bool IsVpBProgramID(int32_t id);
bool IsIBofVpBProgramID(int32_t id);
bool IsOBProgramID(int32_t id);
bool IsICPProgramID(int32_t id);
bool IsLoonProgramID(int32_t id);
bool IsOBSUPProgramID(int32_t id);
bool IsVAProgramID(int32_t id);
bool IsVAnwProgramID(int32_t id);
bool IsSchattingProgramID(int32_t id);
// The record carries its message id.
bool IsNieuwProgramID(int32_t id);

// The message id of a list record (empty for the old ProgramIDs without one).
void BerichtID(const TStatusRecord& rec, std::string& tekst);

}  // namespace vyn
