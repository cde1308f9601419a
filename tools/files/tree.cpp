/*
 * Builds an in-memory tree of named nodes linked by Parent, FirstChild and sibling pointers, finds
 * nodes by backslash paths, walks them, and stores them in a binary stream. TVynTree makes its
 * nodes through CreateNode and frees them through FreeNode; root_ is the first node of the
 * top-level sibling chain. Traverse walks depth-first with pre and post callbacks, which may
 * redirect the walk. SaveToStream writes a 16-byte header and then one record per node in walk
 * order, patching each record's first-child and next-sibling positions after its subtree is
 * written. LoadFromStream reads the records back level by level through LeesNiveau and rebuilds
 * the tree with AddNodeEx.
 */
#include "tools/files/tree.h"

#include "tools/core/byte_fields.h"

#include <QBuffer>
#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <vector>

#include "tools/files/io_stream.h"
#include "tools/core/stack.h"

namespace vyn {

namespace {

constexpr char kMagic[4] = {'K', 'R', 'T', 'R'};
constexpr std::int32_t kVersie = 1;
constexpr std::int32_t kKopGrootte = 16;
constexpr std::int32_t kStackBytes = 4096;

void ZetInt(char* p, std::int32_t waarde) { SchrijfInt32(reinterpret_cast<std::uint8_t*>(p), waarde); }
std::int32_t IntUit(const char* p) { return LeesInt32(reinterpret_cast<const std::uint8_t*>(p)); }

// Reads up to n bytes; fewer only at the end of the stream or on an error.
qint64 LeesMax(QIODevice& stream, char* doel, qint64 n) {
  qint64 gelezen = 0;
  while (gelezen < n) {
    const qint64 r = stream.read(doel + gelezen, n - gelezen);
    // Unlike a loop that reports errors, this one treats a read error and the end of the stream
    // alike: both just give a short count.
    if (r <= 0) break;
    gelezen += r;
  }
  return gelezen;
}

// Windows-style trim: every character up to the space goes.
std::string Trim(const std::string& s) {
  // Bytes are compared as unsigned, so bytes above 127 stay and control characters go: "\t a \n"
  // gives "a".
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// The parts of a path \a\b\c; false for an empty path or one without a leading backslash.
bool DeelPad(const std::string& path, std::vector<std::string>& delen) {
  std::string s = Trim(path);
  // Examples: "\a\b\" gives "a" and "b"; "\" gives true with no parts; "a\b" gives false. Only one
  // leading backslash is removed, so "\\a" gives an empty part and then "a".
  if (s.empty() || s[0] != '\\') return false;
  if (s.back() == '\\') s.pop_back();
  if (!s.empty() && s[0] == '\\') s.erase(0, 1);
  if (s.empty()) return true;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t p = s.find('\\', begin);
    delen.push_back(s.substr(begin, p == std::string::npos ? std::string::npos : p - begin));
    if (p == std::string::npos) return true;
    begin = p + 1;
  }
}

// The next node in depth-first order, each node before its children.
TVynTreeNode* Volgende(TVynTreeNode* n) {
  // Climbs parents until one has a next sibling, and gives nullptr after the last node. Totaal
  // uses this to visit nodes in the same pre-order that SaveToStream writes.
  if (n->FirstChild) return n->FirstChild;
  while (n && !n->NextSibling) n = n->Parent;
  return n ? n->NextSibling : nullptr;
}

bool IsVoorouder(const TVynTreeNode* voorouder, const TVynTreeNode* node) {
  for (const TVynTreeNode* p = node->Parent; p; p = p->Parent)
    if (p == voorouder) return true;
  return false;
}

}  // namespace

// ---- nodes ----

TVynTreeNode::TVynTreeNode(TVynTree* tree, TVynTreeNode* parent, TVynTreeNode* firstChild, TVynTreeNode* next,
                           TVynTreeNode* previous)
    : FirstChild(firstChild), NextSibling(next), Parent(parent), PrevSibling(previous), Tree(tree) {}

// Copies the link pointers as well as the data, so the target points at the source's neighbours
// while none of them point back. Integer3 is copied here but is not part of the stream record.
void TVynTreeNode::Assign(const TVynTreeNode& node) {
  FirstChild = node.FirstChild;
  NextSibling = node.NextSibling;
  Parent = node.Parent;
  PrevSibling = node.PrevSibling;
  Tree = node.Tree;
  Name = node.Name;
  Text2 = node.Text2;
  Text3 = node.Text3;
  Integer1 = node.Integer1;
  Integer2 = node.Integer2;
  Integer3 = node.Integer3;
}

std::int32_t TVynTreeNode::RecordSize() const {
  // A 16-byte head plus the three texts, each with its closing byte 0. Example: Name "ab" with the
  // other texts empty gives 16 + 2 + 3 = 21. This must equal what SaveToStream writes, because the
  // save checks the total against it.
  return static_cast<std::int32_t>(16 + Name.size() + Text2.size() + Text3.size() + 3);
}

bool TVynTreeNode::LoadFromStream(QIODevice& stream, std::int32_t& firstChildPos, std::int32_t& nextPos) {
  char kop[16];
  // Head layout: next sibling at 0, first child at 4, Integer1 at 8, Integer2 at 12.
  if (LeesMax(stream, kop, 16) != 16) return false;
  std::string naam, tekst2, tekst3;
  // A text cut off before its byte 0 is a damaged record, not an empty text.
  if (!LeesNulTekst(stream, naam) || !LeesNulTekst(stream, tekst2) || !LeesNulTekst(stream, tekst3)) return false;
  // Fields are assigned only after all three texts are read, so a failed read leaves the node
  // unchanged.
  nextPos = IntUit(kop);
  firstChildPos = IntUit(kop + 4);
  Integer1 = IntUit(kop + 8);
  Integer2 = IntUit(kop + 12);
  Name = std::move(naam);
  Text2 = std::move(tekst2);
  Text3 = std::move(tekst3);
  return true;
}

bool TVynTreeNode::SaveToStream(QIODevice& stream, std::int32_t firstChildPos, std::int32_t nextPos) const {
  char kop[16];
  ZetInt(kop, nextPos);
  ZetInt(kop + 4, firstChildPos);
  ZetInt(kop + 8, Integer1);
  ZetInt(kop + 12, Integer2);
  return stream.write(kop, 16) == 16 && SchrijfNulTekst(stream, Name) && SchrijfNulTekst(stream, Text2) &&
         SchrijfNulTekst(stream, Text3);
}

// Only the node is kept; the other four pointers are ignored.
TVynTreeNodeData::TVynTreeNodeData(TVynTreeNode* node, TVynTreeNode*, TVynTreeNode*, TVynTreeNode*, TVynTreeNode*)
    : Node(node) {}

// ---- tree: building and removing ----

TVynTree::~TVynTree() { VrijAlles(); }

TVynTreeNode* TVynTree::CreateNode(TVynTreeNode* previous, TVynTreeNode* next, TVynTreeNode* parent,
                                   TVynTreeNode* firstChild) {
  return new TVynTreeNode(this, parent, firstChild, next, previous);
}

void TVynTree::FreeNode(TVynTreeNode* node) { delete node; }

TVynTreeNode* TVynTree::VoegAchterAan(TVynTreeNode* node, const std::string& name) {
  // Appends after the last node of node's chain, which is the root chain when node is null; the
  // new node then has no parent. With no chain at all, the new node becomes root_.
  TVynTreeNode* laatste = LastSibling(node);
  TVynTreeNode* ouder = node ? node->Parent : nullptr;
  TVynTreeNode* n = CreateNode(laatste, nullptr, ouder, nullptr);
  if (!n) return nullptr;
  n->Tree = this;
  n->Parent = ouder;
  n->PrevSibling = laatste;
  n->NextSibling = nullptr;
  n->Name = name;
  if (laatste)
    laatste->NextSibling = n;
  else
    root_ = n;
  return n;
}

TVynTreeNode* TVynTree::VoegKindToe(TVynTreeNode* parent, const std::string& name) {
  if (!parent) return nullptr;
  // A parent that already has children gets the new node at the end of its child chain.
  if (parent->FirstChild) return VoegAchterAan(parent->FirstChild, name);
  TVynTreeNode* n = CreateNode(nullptr, nullptr, parent, nullptr);
  if (!n) return nullptr;
  n->Tree = this;
  n->Parent = parent;
  n->PrevSibling = nullptr;
  n->NextSibling = nullptr;
  n->Name = name;
  parent->FirstChild = n;
  return n;
}

TVynTreeNode* TVynTree::AddNode(TVynTreeNode* node, const std::string& name) { return VoegAchterAan(node, name); }

TVynTreeNode* TVynTree::AddChild(TVynTreeNode* parent, const std::string& name) {
  return VoegKindToe(parent, name);
}

TVynTreeNode* TVynTree::AddNodeEx(TVynTreeNode* node, const std::string& name, std::int32_t integer1,
                                  std::int32_t integer2, const std::string& text2, const std::string& text3,
                                  int mode) {
  // Mode bit 1 with a node adds a child. Otherwise, or with a null node, it adds a sibling at the
  // end of that chain, so mode 1 with a null node adds a root-level node.
  TVynTreeNode* n = ((mode & 1) && node) ? AddChild(node, name) : AddNode(node, name);
  if (n) {
    n->Integer1 = integer1;
    n->Integer2 = integer2;
    n->Text2 = text2;
    n->Text3 = text3;
  }
  return n;
}

void TVynTree::Ontkoppel(TVynTreeNode* node) {
  // Only the neighbours, the parent's FirstChild and root_ are updated; the node keeps its own
  // pointers and its children.
  TVynTreeNode* vorige = node->PrevSibling;
  TVynTreeNode* volgende = node->NextSibling;
  if (vorige)
    vorige->NextSibling = volgende;
  else if (node->Parent)
    node->Parent->FirstChild = volgende;
  if (volgende) volgende->PrevSibling = vorige;
  if (root_ == node) root_ = volgende;
}

bool TVynTree::DeleteNode(TVynTreeNode* node) {
  // Only a leaf can be deleted: a node with children gives false and stays in place.
  if (!node || node->FirstChild) return false;
  Ontkoppel(node);
  FreeNode(node);
  return true;
}

void TVynTree::VrijAlles() {
  // Without recursion, so that depth costs no stack: always remove the first leaf.
  TVynTreeNode* n = root_;
  while (n) {
    if (n->FirstChild) {
      n = n->FirstChild;
      continue;
    }
    // After a leaf is freed the walk goes to its next sibling, or else to its parent. Unlinking
    // has moved that parent's FirstChild on, so the parent becomes a leaf once its last child
    // goes. Example: R with A and B frees A, then B, then R, and root_ ends null.
    TVynTreeNode* verder = n->NextSibling ? n->NextSibling : n->Parent;
    Ontkoppel(n);
    FreeNode(n);
    n = verder;
  }
}

bool TVynTree::Clear() {
  const bool hadNodes = root_ != nullptr;
  VrijAlles();
  return hadNodes;
}

bool TVynTree::SwapNodes(TVynTreeNode* a, TVynTreeNode* b) {
  if (!a || !b) return false;
  if (a == b) return true;
  // A node cannot take the place of its own descendant (that would make a cycle),
  // nor can nodes of two trees change places.
  if (a->Tree != b->Tree || IsVoorouder(a, b) || IsVoorouder(b, a)) return false;

  TVynTreeNode* aVorige = a->PrevSibling;
  TVynTreeNode* aVolgende = a->NextSibling;
  TVynTreeNode* bVorige = b->PrevSibling;
  TVynTreeNode* bVolgende = b->NextSibling;

  // The children go with their nodes, since FirstChild is untouched. Only the parents' FirstChild
  // and the sibling links change.
  if (a->Parent != b->Parent) {
    TVynTreeNode* pa = a->Parent;
    TVynTreeNode* pb = b->Parent;
    if (pa && pa->FirstChild == a) pa->FirstChild = b;
    if (pb && pb->FirstChild == b) pb->FirstChild = a;
    a->Parent = pb;
    b->Parent = pa;
  } else if (a->Parent) {
    // Under one parent, whichever of the two was first in the chain is replaced there by the
    // other.
    if (!aVorige)
      a->Parent->FirstChild = b;
    else if (!bVorige)
      a->Parent->FirstChild = a;
  }

  if (root_ == a)
    root_ = b;
  else if (root_ == b)
    root_ = a;

  // Adjacent pairs are skipped here and handled below, where the two point at each other. Example:
  // X,a,b,Y becomes X,b,a,Y, with X->NextSibling = b and Y->PrevSibling = a.
  if (aVorige && aVorige != b) aVorige->NextSibling = b;
  if (aVolgende && aVolgende != b) aVolgende->PrevSibling = b;
  if (bVorige && bVorige != a) bVorige->NextSibling = a;
  if (bVolgende && bVolgende != a) bVolgende->PrevSibling = a;

  a->PrevSibling = bVorige == a ? b : bVorige;
  a->NextSibling = bVolgende == a ? b : bVolgende;
  b->PrevSibling = aVorige == b ? a : aVorige;
  b->NextSibling = aVolgende == b ? a : aVolgende;
  return true;
}

// ---- tree: finding ----

TVynTreeNode* TVynTree::LastSibling(TVynTreeNode* node) const {
  if (!node) node = root_;
  if (!node) return nullptr;
  while (node->NextSibling) node = node->NextSibling;
  return node;
}

TVynTreeNode* TVynTree::FirstSibling(TVynTreeNode* node) const {
  if (!node) return root_;
  while (node->PrevSibling) node = node->PrevSibling;
  return node;
}

TVynTreeNode* TVynTree::TopAncestor(TVynTreeNode* node) const {
  // Gives null for an empty tree even when a node is given.
  if (!node || !root_) return nullptr;
  while (node->Parent) node = node->Parent;
  return node;
}

int TVynTree::Depth(const TVynTreeNode* node) const {
  if (!node) return -1;
  int d = 0;
  for (const TVynTreeNode* p = node->Parent; p; p = p->Parent) ++d;
  return d;
}

TVynTreeNode* TVynTree::FindSibling(TVynTreeNode* node, const std::string& name) const {
  TVynTreeNode* begin = node ? node : root_;
  for (TVynTreeNode* n = begin; n; n = n->NextSibling)
    if (n->Name == name) return n;
  // When no node is named "*", a "*" gives the chain's first node, so that path part follows the
  // first node.
  return name == "*" ? begin : nullptr;
}

int TVynTree::WalkPath(const std::string& path, void* data, const TVynTreePathProc& callback) const {
  std::vector<std::string> delen;
  // Returns -1 for a path DeelPad rejects, 1 when the callback stops, and 0 otherwise. For "\a\b"
  // the callback receives ("\a", "a") and then ("\a\b", "b").
  if (!DeelPad(path, delen)) return -1;
  std::string totNu;
  for (const std::string& deel : delen) {
    totNu += '\\';
    totNu += deel;
    if (callback && !callback(totNu, deel, data)) return 1;
  }
  return 0;
}

TVynTreeNode* TVynTree::FindPath(const std::string& path) const {
  std::vector<std::string> delen;
  // A path DeelPad rejects, like "\" with no parts, gives root_. Each part is searched in the
  // child chain of the previous match.
  if (!DeelPad(path, delen)) return root_;
  TVynTreeNode* huidig = root_;
  TVynTreeNode* keten = root_;
  for (const std::string& deel : delen) {
    if (!keten) return nullptr;
    huidig = FindSibling(keten, deel);
    if (!huidig) return nullptr;
    keten = huidig->FirstChild;
  }
  return huidig;
}

TVynTreeNode* TVynTree::FindOrCreatePath(const std::string& path) {
  // Only after a full search fails is the path built part by part. A match without children gets
  // its next part as a child; otherwise the part is looked up in the chain and appended there if
  // missing. In an empty tree the first part becomes root_.
  if (TVynTreeNode* gevonden = FindPath(path)) return gevonden;
  std::vector<std::string> delen;
  if (!DeelPad(path, delen)) return nullptr;
  TVynTreeNode* huidig = nullptr;
  TVynTreeNode* keten = root_;
  for (const std::string& deel : delen) {
    TVynTreeNode* n;
    if (huidig && !huidig->FirstChild) {
      n = AddChild(huidig, deel);
    } else {
      n = keten ? FindSibling(keten, deel) : nullptr;
      if (!n) n = AddNode(keten, deel);
    }
    if (!n) return nullptr;
    huidig = n;
    keten = n->FirstChild;
  }
  return huidig;
}

// ---- tree: walking ----

bool TVynTree::LoopKeten(TVynTreeNode* node, TVynTreeNode* start, int level, bool recurse,
                         const TVynTreeWalkProc& pre, const TVynTreeWalkProc& post, int flags, void* data,
                         bool& actief, bool buitenste) {
  while (node) {
    // With tfVanafVoorouder the walk begins at the top ancestor but calls no callback until it
    // reaches start. From there on every node visited is reported, including nodes after start.
    if (!actief && node == start) actief = true;
    if (actief && pre) {
      TVynTreeNode* oud = node;
      // A callback that returns false stops the whole walk; the true result passes up through
      // every level.
      if (!pre(node, level, data)) return true;
      // A callback may set node through its reference. The walk then goes on from that node, at
      // its depth, and calls pre on it again.
      if (node != oud) {
        level = Depth(node);
        continue;
      }
    }
    if (recurse && node->FirstChild &&
        LoopKeten(node->FirstChild, start, level + 1, recurse, pre, post, flags, data, actief, false))
      return true;
    if (actief && post) {
      TVynTreeNode* oud = node;
      if (!post(node, level, data)) return true;
      if (node != oud) {
        level = Depth(node);
        continue;
      }
    }
    // With tfAlleenKnoop only the first node of the outermost chain is walked (with its subtree
    // when recurse is set).
    if ((flags & tfAlleenKnoop) && buitenste) return false;
    node = node->NextSibling;
  }
  return false;
}

int TVynTree::Traverse(TVynTreeNode* start, bool recurse, const TVynTreeWalkProc& pre,
                       const TVynTreeWalkProc& post, int flags, void* data) {
  if (!start) start = root_;
  if (!start) return 0;
  // Without tfVanafVoorouder, actief is true from the start, so callbacks run from start on.
  bool actief = (flags & tfVanafVoorouder) == 0;
  TVynTreeNode* begin = actief ? start : TopAncestor(start);
  return LoopKeten(begin, start, Depth(begin), recurse, pre, post, flags, data, actief, true) ? 1 : 0;
}

// ---- tree: the stream ----

std::int64_t TVynTree::Totaal() const {
  // 64-bit, so the sum cannot overflow before it is checked against INT32_MAX.
  std::int64_t t = kKopGrootte;
  for (TVynTreeNode* n = root_; n; n = Volgende(n)) t += n->RecordSize();
  return t;
}

std::int32_t TVynTree::TotalSize() const {
  const std::int64_t t = Totaal();
  return t > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(t);
}

bool TVynTree::SaveToStream(QIODevice& stream) {
  // Positions count from the start of the target stream.
  const qint64 basis = stream.isSequential() ? 0 : stream.pos();
  const std::int64_t totaal = Totaal();
  // Every stored position is an int32, so the whole tree, placed at basis, must fit below
  // INT32_MAX.
  if (basis < 0 || basis + totaal > INT32_MAX) return false;

  // Built in memory first: each record is written twice and patched, and a failure
  // halfway must not leave a half-patched stream behind.
  QByteArray bytes;
  QBuffer geheugen(&bytes);
  geheugen.open(QIODevice::ReadWrite);
  TVynStack stapel(kStackBytes);

  char kop[kKopGrootte];
  std::memcpy(kop, kMagic, 4);
  ZetInt(kop + 4, kVersie);
  // The total size at offset 12 is what LoadFromStream reads back; it checks only the magic and
  // the version besides it.
  ZetInt(kop + 8, 1);
  ZetInt(kop + 12, static_cast<std::int32_t>(totaal));
  geheugen.write(kop, kKopGrootte);

  if (root_) {
    bool ok = true;
    const TVynTreeWalkProc voor = [&](TVynTreeNode*& n, int, void*) {
      // pre writes each record with zero links and pushes its start. Children follow their parent
      // directly, so in post the first child lies at begin + RecordSize. Example: root A named "a"
      // at 16 (size 20) puts its first child at basis + 36.
      stapel.Push(static_cast<std::int32_t>(geheugen.pos()));
      ok = n->SaveToStream(geheugen, 0, 0);
      return ok;
    };
    const TVynTreeWalkProc na = [&](TVynTreeNode*& n, int, void*) {
      const std::int32_t begin = stapel.Pop();
      const qint64 eind = geheugen.pos();
      geheugen.seek(begin);
      const std::int32_t eersteKind = n->FirstChild ? static_cast<std::int32_t>(basis + begin + n->RecordSize()) : 0;
      // When post runs, the node's whole subtree is written, so eind is where its next sibling's
      // record begins. The rewrite has the same length, so nothing after it moves.
      const std::int32_t volgende = n->NextSibling ? static_cast<std::int32_t>(basis + eind) : 0;
      ok = n->SaveToStream(geheugen, eersteKind, volgende);
      geheugen.seek(eind);
      return ok;
    };
    Traverse(root_, true, voor, na, 0, nullptr);
    if (!ok) return false;
  }
  geheugen.close();
  // A record that is not as long as its node says would put wrong positions in the stream.
  if (bytes.size() != totaal) return false;
  return stream.write(bytes) == bytes.size();
}

bool TVynTree::LeesNiveau(QIODevice& stream, TVynTreeNode* scratch, TVynTreeNode* parent, int niveau,
                          qint64 einde) {
  // MaxTreeNiveaus limits the recursion, so deep or damaged data cannot use up the stack.
  if (niveau >= MaxTreeNiveaus) return false;
  TVynTreeNode* vorige = nullptr;
  // Records are read in stream order; the stored positions only say, by being non-zero, whether a
  // child follows and whether a sibling follows. A zero next sibling ends the level.
  while (stream.pos() < einde) {
    std::int32_t eersteKind = 0, volgende = 0;
    if (!scratch->LoadFromStream(stream, eersteKind, volgende)) return false;
    TVynTreeNode* n;
    if (vorige)
      n = AddNodeEx(vorige, scratch->Name, scratch->Integer1, scratch->Integer2, scratch->Text2, scratch->Text3, 0);
    else
      n = AddNodeEx(parent, scratch->Name, scratch->Integer1, scratch->Integer2, scratch->Text2, scratch->Text3, 1);
    if (!n) return false;
    vorige = n;
    if (eersteKind != 0 && !LeesNiveau(stream, scratch, n, niveau + 1, einde)) return false;
    if (volgende == 0) return true;
  }
  // The records ran out while a child or a next sibling was announced.
  return false;
}

bool TVynTree::LoadFromStream(QIODevice& stream) {
  Clear();
  char kop[kKopGrootte];
  if (LeesMax(stream, kop, kKopGrootte) != kKopGrootte) return false;
  // Only the magic and the version are checked in the header.
  if (std::memcmp(kop, kMagic, 4) != 0 || IntUit(kop + 4) != kVersie) return false;
  const std::int32_t totaal = IntUit(kop + 12);
  if (totaal < kKopGrootte) return false;

  // The records are taken into memory first (never more than the stream holds), so that
  // a sequential stream works too and the reading of the records cannot run past the tree.
  QByteArray records;
  // Reads in pieces of at most 64 KiB and fails on an empty read, so a total larger than the data
  // never gets memory beyond what was actually read.
  qint64 rest = totaal - kKopGrootte;
  while (rest > 0) {
    const QByteArray stuk = stream.read(std::min<qint64>(rest, 1 << 16));
    if (stuk.isEmpty()) return false;
    records += stuk;
    rest -= stuk.size();
  }

  // Each record is loaded into this scratch node and copied into a new node. The destructor frees
  // it on every return path.
  struct Kladblok {
    TVynTree* tree;
    TVynTreeNode* node;
    ~Kladblok() {
      if (node) tree->FreeNode(node);
    }
  } kladblok{this, CreateNode(nullptr, nullptr, nullptr, nullptr)};
  if (!kladblok.node) return false;

  QBuffer geheugen(&records);
  geheugen.open(QIODevice::ReadOnly);
  // A header-only stream (total 16) loads as an empty tree.
  bool ok = records.isEmpty() || LeesNiveau(geheugen, kladblok.node, nullptr, 0, records.size());
  // Every byte that the header counts belongs to a record.
  if (ok && geheugen.pos() != records.size()) ok = false;
  if (!ok) Clear();
  return ok;
}

}  // namespace vyn
