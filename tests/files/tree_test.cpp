/*
 * Tests TVynTree, a tree of nodes linked by parent, first-child and sibling pointers, in four
 * areas: its stream format, building and removing nodes, backslash paths, and walks with pre- and
 * post-callbacks. The stream is a 16-byte header with a magic, a version, a third integer and the
 * total size, followed by one record per node in depth-first order. The helpers build such streams
 * by hand, save and load through an in-memory QBuffer, and render a tree as text such as "a(c),b"
 * while checking every link of every node. A derived tree at the end replaces the node factory.
 */
#include "tools/files/tree.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <string>
#include <vector>

#include "tools/core/stack.h"

using namespace vyn;

namespace {

// Little-endian on every host, so -1 gives four 0xFF bytes and 0x4C gives 'L' followed by three
// zero bytes.
std::string Int(std::int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
  return s;
}

// Header: magic, version, the integer 1, and the total size in bytes with the header itself
// counted.
std::string Kop(std::int32_t totaal, std::int32_t versie = 1) { return "KRTR" + Int(versie) + Int(1) + Int(totaal); }

std::string Rec(std::int32_t volgende, std::int32_t eersteKind, const std::string& naam, std::int32_t i1 = 0,
                std::int32_t i2 = 0, const std::string& t2 = "", const std::string& t3 = "") {
  // Record: the stream position of the next sibling, that of the first child, Integer1 and
  // Integer2, then Name, Text2 and Text3, each ending in byte 0; a one-letter name with empty
  // texts is 16 + 2 + 1 + 1 = 20 bytes, so a, c and b lie at 16, 36 and 56, and the total is 76.
  return Int(volgende) + Int(eersteKind) + Int(i1) + Int(i2) + naam + '\0' + t2 + '\0' + t3 + '\0';
}

// The stream of the tree a(c), b as the writer lays it out.
const std::string kStroomACB = Kop(76) + Rec(56, 36, "a") + Rec(0, 0, "c") + Rec(0, 0, "b");

// Checks every link invariant of a chain and below; gives the shape as text, e.g. "a(c),b".
std::string Vorm(const TVynTree& tree, TVynTreeNode* eerste, TVynTreeNode* ouder) {
  std::string s;
  TVynTreeNode* vorige = nullptr;
  // Walking the chain through NextSibling while remembering the previous node proves PrevSibling
  // back-links; the recursion passes n as the parent its children must name.
  for (TVynTreeNode* n = eerste; n; n = n->NextSibling) {
    EXPECT_EQ(n->PrevSibling, vorige) << n->Name;
    EXPECT_EQ(n->Parent, ouder) << n->Name;
    EXPECT_EQ(n->Tree, &tree) << n->Name;
    if (!s.empty()) s += ',';
    s += n->Name;
    if (n->FirstChild) s += "(" + Vorm(tree, n->FirstChild, n) + ")";
    vorige = n;
  }
  return s;
}
std::string Vorm(const TVynTree& tree) {
  if (tree.Root()) {
    EXPECT_EQ(tree.Root()->PrevSibling, nullptr);
  }
  return Vorm(tree, tree.Root(), nullptr);
}

// Saving must succeed; the bytes written become the returned string.
std::string Opslaan(TVynTree& tree) {
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::ReadWrite);
  EXPECT_TRUE(tree.SaveToStream(b));
  return bytes.toStdString();
}

// Reads from position 0 of a read-only buffer and hands back the loader's own result.
bool Laden(TVynTree& tree, const std::string& stroom) {
  QByteArray bytes = QByteArray::fromStdString(stroom);
  QBuffer b(&bytes);
  b.open(QIODevice::ReadOnly);
  return tree.LoadFromStream(b);
}

// a(c), b
struct ACB : ::testing::Test {
  // Members initialise in declaration order, so a and b are top level before c goes under a,
  // giving a(c),b.
  TVynTree tree;
  TVynTreeNode* a = tree.AddNode(nullptr, "a");
  TVynTreeNode* b = tree.AddNode(nullptr, "b");
  TVynTreeNode* c = tree.AddChild(a, "c");
};

// A chain of nested nodes: n0 with child n1 with child n2 ...
void Keten(TVynTree& tree, int niveaus) {
  // The first node is top level and each next one is a child of the one before, so the deepest
  // node has depth niveaus - 1.
  TVynTreeNode* n = tree.AddNode(nullptr, "n");
  for (int i = 1; i < niveaus; ++i) n = tree.AddChild(n, "n");
}

std::string KetenStroom(int niveaus) {
  std::string recs;
  // Every record but the last marks a child with 1 and no record marks a sibling; the total is 16
  // + 20 * niveaus.
  for (int i = 0; i < niveaus; ++i) recs += Rec(0, i + 1 < niveaus ? 1 : 0, "n");
  return Kop(static_cast<std::int32_t>(16 + recs.size())) + recs;
}

}  // namespace

// ---- stream ----

TEST(TreeStream, EmptyTreeIsTheBareHeader) {
  TVynTree tree;
  EXPECT_EQ(tree.TotalSize(), 16);
  const std::string s = Opslaan(tree);
  EXPECT_EQ(s, std::string("KRTR\x01\0\0\0\x01\0\0\0\x10\0\0\0", 16));
  tree.AddNode(nullptr, "weg");
  // Loading replaces what the tree held, so "weg" is gone afterwards.
  EXPECT_TRUE(Laden(tree, s));
  EXPECT_EQ(tree.Root(), nullptr);
}

TEST_F(ACB, SavesAHeaderAndTwentyByteNodeRecordsAndLoadsBack) {
  EXPECT_EQ(a->RecordSize(), 20);
  EXPECT_EQ(tree.TotalSize(), 76);
  const std::string s = Opslaan(tree);
  ASSERT_EQ(s.size(), 76u);
  // Bytes 12..15 hold the total, 0x4C = 76.
  EXPECT_EQ(s.substr(12, 4), Int(0x4C));
  EXPECT_EQ(s, kStroomACB);

  TVynTree terug;
  ASSERT_TRUE(Laden(terug, s));
  EXPECT_EQ(Vorm(terug), "a(c),b");
}

TEST(TreeStream, TextsAndIntegersRoundTripButInteger3StaysBehind) {
  TVynTree tree;
  // The arguments after the name are Integer1, Integer2, Text2, Text3 and a mode: 0 puts the node
  // at the end of the given node's chain, or at top level for nullptr, and 1 makes it a child.
  TVynTreeNode* p = tree.AddNodeEx(nullptr, "Personalia", -5, 2147483647, "\\Personalia", "hint", 0);
  TVynTreeNode* k = tree.AddNodeEx(p, "Ontvanger", 3, -2147483647 - 1, "\\Personalia\\Ontvanger",
                                   std::string("caf\xE9"), 1);
  k->Integer3 = 99;
  tree.AddNodeEx(p, "", 0, 0, "", "", 0);  // an empty name is kept as such
  TVynTree terug;
  ASSERT_TRUE(Laden(terug, Opslaan(tree)));
  EXPECT_EQ(Vorm(terug), "Personalia(Ontvanger),");
  TVynTreeNode* tk = terug.Root()->FirstChild;
  EXPECT_EQ(terug.Root()->Integer1, -5);
  EXPECT_EQ(terug.Root()->Integer2, 2147483647);
  EXPECT_EQ(terug.Root()->Text3, "hint");
  EXPECT_EQ(tk->Integer2, -2147483647 - 1);
  EXPECT_EQ(tk->Text2, "\\Personalia\\Ontvanger");
  EXPECT_EQ(tk->Text3, std::string("caf\xE9"));
  // Integer3 is not part of the stream, so it loads as 0 even though it was 99.
  EXPECT_EQ(tk->Integer3, 0);
}

TEST_F(ACB, PositionsCountFromTheStartOfTheStream) {
  QByteArray bytes("XYZ");
  QBuffer buf(&bytes);
  buf.open(QIODevice::ReadWrite);
  buf.seek(3);
  ASSERT_TRUE(tree.SaveToStream(buf));
  const std::string s = bytes.toStdString();
  // The positions are absolute offsets: saving from offset 3 writes a's next sibling as 3 + 56 =
  // 59 and its child as 3 + 39 - 3 = 39.
  EXPECT_EQ(s.substr(3 + 16, 8), Int(3 + 56) + Int(3 + 36));
  bytes += "rest";
  buf.seek(3);
  TVynTree terug;
  ASSERT_TRUE(terug.LoadFromStream(buf));
  EXPECT_EQ(Vorm(terug), "a(c),b");
  // Reading stops at the announced total, so the stream is left at 79, just before "rest".
  EXPECT_EQ(buf.pos(), 3 + 76);  // bytes after the tree are left to the caller
}

TEST(TreeStream, BadStreamsGiveFalseAndAnEmptyTree) {
  const std::string acb = kStroomACB;
  std::vector<std::pair<std::string, std::string>> gevallen = {
      {"other magic", "KRTX" + acb.substr(4)},
      {"version 2", Kop(76, 2) + acb.substr(16)},
      {"version 0", Kop(76, 0) + acb.substr(16)},
      {"total below the header", Kop(15)},
      {"total beyond the data", Kop(96) + acb.substr(16)},
      {"bytes inside the total that no record uses", Kop(80) + acb.substr(16) + Int(0)},
      {"announced next sibling missing", Kop(36) + Rec(36, 0, "a")},
      {"announced child missing", Kop(36) + Rec(0, 36, "a")},
      {"text without its byte 0 at the end", Kop(35) + Rec(0, 0, "a").substr(0, 19)},
  };
  // Every cut-off of a good stream.
  for (std::size_t n = 0; n < acb.size(); ++n) gevallen.push_back({"cut at " + std::to_string(n), acb.substr(0, n)});

  for (const auto& [wat, stroom] : gevallen) {
    TVynTree tree;
    // Filling the tree first shows that a failed load empties it rather than leaving it untouched.
    tree.AddChild(tree.AddNode(nullptr, "oud"), "kind");
    EXPECT_FALSE(Laden(tree, stroom)) << wat;
    EXPECT_EQ(tree.Root(), nullptr) << wat;
  }
}

TEST(TreeStream, ThirdHeaderIntegerAndRecordPositionsAreOnlyMarkers) {
  std::string s = kStroomACB;
  // The third header integer is not checked, and a record's positions count only as zero or
  // non-zero.
  s.replace(8, 4, Int(-7));
  s.replace(16, 8, Int(1) + Int(1));  // a: "has a next sibling" and "has children", wherever
  TVynTree tree;
  ASSERT_TRUE(Laden(tree, s));
  EXPECT_EQ(Vorm(tree), "a(c),b");
}

TEST(TreeStream, NestingIsLimitedTo1024LevelsBothWays) {
  TVynTree diep;
  Keten(diep, 1024);
  const std::string s = Opslaan(diep);
  EXPECT_EQ(s.size(), 16u + 1024u * 20u);
  TVynTree terug;
  ASSERT_TRUE(Laden(terug, s));
  TVynTreeNode* onderste = terug.Root();
  while (onderste->FirstChild) onderste = onderste->FirstChild;
  // Depth counts from 0, so 1024 levels end at 1023.
  EXPECT_EQ(terug.Depth(onderste), 1023);

  TVynTree teDiep;
  Keten(teDiep, 1025);
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  try {
    teDiep.SaveToStream(b);
    FAIL() << "no exception";
  } catch (const EVynStackError& e) {
    EXPECT_STREQ(e.what(), "Stack overflow");
  }
  // The depth check throws before any byte is written.
  EXPECT_TRUE(bytes.isEmpty());  // nothing half-written

  TVynTree gelezen;
  // Reading one level deeper than 1024 fails as well and leaves the tree empty.
  EXPECT_FALSE(Laden(gelezen, KetenStroom(1025)));
  EXPECT_EQ(gelezen.Root(), nullptr);
}

// ---- building and removing ----

TEST_F(ACB, DeleteNodeRefusesParentsAndRelinksTheRest) {
  EXPECT_FALSE(tree.DeleteNode(nullptr));
  // Passing nullptr or a node that still has children is refused and nothing changes.
  EXPECT_FALSE(tree.DeleteNode(a));
  EXPECT_EQ(Vorm(tree), "a(c),b");

  // AddNode with a node appends at the end of that node's chain, so d comes after b.
  tree.AddNode(b, "d");
  tree.AddChild(a, "e");
  EXPECT_TRUE(tree.DeleteNode(b));  // middle of the top-level chain
  EXPECT_EQ(Vorm(tree), "a(c,e),d");
  EXPECT_TRUE(tree.DeleteNode(c));  // first child
  EXPECT_EQ(Vorm(tree), "a(e),d");
  EXPECT_TRUE(tree.DeleteNode(a->FirstChild));
  // Once e is gone, a has no children and can go; d becomes the root.
  EXPECT_TRUE(tree.DeleteNode(a));  // the root moves on
  EXPECT_EQ(Vorm(tree), "d");
  EXPECT_TRUE(tree.Clear());
  // Clear reports whether it removed anything.
  EXPECT_FALSE(tree.Clear());
  EXPECT_EQ(tree.Root(), nullptr);
}

TEST_F(ACB, SiblingsAncestorsAndDepth) {
  TVynTreeNode* d = tree.AddChild(a, "d");
  // nullptr stands for the top-level chain.
  EXPECT_EQ(tree.LastSibling(nullptr), b);
  EXPECT_EQ(tree.LastSibling(c), d);
  EXPECT_EQ(tree.FirstSibling(d), c);
  EXPECT_EQ(tree.FirstSibling(nullptr), a);
  EXPECT_EQ(tree.TopAncestor(d), a);
  EXPECT_EQ(tree.TopAncestor(b), b);
  EXPECT_EQ(tree.TopAncestor(nullptr), nullptr);
  EXPECT_EQ(tree.Depth(d), 1);
  EXPECT_EQ(tree.Depth(a), 0);
  EXPECT_EQ(tree.Depth(nullptr), -1);
  EXPECT_EQ(tree.FindSibling(nullptr, "b"), b);
  EXPECT_EQ(tree.FindSibling(c, "d"), d);
  EXPECT_EQ(tree.FindSibling(d, "c"), nullptr);  // only forward
  EXPECT_EQ(tree.FindSibling(c, "D"), nullptr);  // letter case counts
  // The search runs forward from the given node, and "*" matches that node itself.
  EXPECT_EQ(tree.FindSibling(d, "*"), d);

  TVynTree leeg;
  EXPECT_EQ(leeg.LastSibling(nullptr), nullptr);
  // Without a parent no node is made.
  EXPECT_EQ(leeg.AddChild(nullptr, "x"), nullptr);
}

TEST_F(ACB, AddNodeExModeChoosesChildOrSibling) {
  TVynTreeNode* kind = tree.AddNodeEx(a, "k", 1, 2, "t2", "t3", 1);
  TVynTreeNode* broer = tree.AddNodeEx(a, "s", 0, 0, "", "", 0);
  tree.AddNodeEx(nullptr, "t", 0, 0, "", "", 1);  // no node: top level
  // Mode 1 appends k after c under a, mode 0 appends s to the end of a's chain at top level, and
  // mode 1 without a node falls back to top level.
  EXPECT_EQ(Vorm(tree), "a(c,k),b,s,t");
  EXPECT_EQ(kind->Integer2, 2);
  EXPECT_EQ(kind->Text2, "t2");
  EXPECT_EQ(broer->Parent, nullptr);
}

// ---- paths ----

TEST_F(ACB, FindPath) {
  // Spaces around a path and a trailing backslash are ignored; "*" picks the first node of its
  // level; letter case counts; "", "\\" and a path without its leading backslash give the root; an
  // empty part or a missing one gives nullptr.
  const std::vector<std::pair<std::string, TVynTreeNode*>> gevallen = {
      {"\\a\\*", c},   {"\\a\\c", c},      {"\\a\\x", nullptr}, {"\\b", b},         {"  \\b\\ ", b},
      {"\\*", a},      {"\\b\\*", nullptr}, {"\\A", nullptr},    {"", a},            {"a\\c", a},
      {"\\", a},       {"\\a\\c\\x", nullptr}, {"\\a\\\\", nullptr},
  };
  for (const auto& [pad, node] : gevallen) EXPECT_EQ(tree.FindPath(pad), node) << pad;
  TVynTree leeg;
  EXPECT_EQ(leeg.FindPath("\\a"), nullptr);
}

TEST_F(ACB, FindOrCreatePathMakesWhatIsMissing) {
  // An existing path is found, not duplicated; missing parts are appended at the end of their
  // chain.
  EXPECT_EQ(tree.FindOrCreatePath("\\a\\c"), c);
  TVynTreeNode* x = tree.FindOrCreatePath("\\a\\x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Name, "x");
  EXPECT_EQ(tree.LastSibling(c), x);
  EXPECT_EQ(x->Parent, a);
  TVynTreeNode* y = tree.FindOrCreatePath("\\b\\y\\z");  // b had no children
  EXPECT_EQ(Vorm(tree), "a(c,x),b(y(z))");
  // The node handed back is the deepest one, z, so two steps up is b.
  EXPECT_EQ(y->Parent->Parent, b);
  tree.FindOrCreatePath("\\e");
  EXPECT_EQ(Vorm(tree), "a(c,x),b(y(z)),e");

  TVynTree leeg;
  // Without a leading backslash nothing is found and nothing is made.
  EXPECT_EQ(leeg.FindOrCreatePath("geen pad"), nullptr);
  TVynTreeNode* q = leeg.FindOrCreatePath("\\p\\q");
  EXPECT_EQ(Vorm(leeg), "p(q)");
  EXPECT_EQ(leeg.FindPath("\\p\\q"), q);
}

TEST(TreePath, WalkPathHandsOverEachPart) {
  TVynTree tree;
  std::vector<std::string> gezien;
  // The callback gets the path so far, the current part and the data pointer; returning false
  // stops the walk.
  auto cb = [&](const std::string& totNu, const std::string& deel, void* data) {
    gezien.push_back(totNu + "|" + deel);
    return *static_cast<int*>(data) > static_cast<int>(gezien.size());
  };
  int doorgaan = 99;
  // After trimming and dropping the trailing backslash the parts are "a", "" and "b"; an empty
  // part is still handed over, and a full walk gives 0.
  EXPECT_EQ(tree.WalkPath(" \\a\\\\b\\ ", &doorgaan, cb), 0);
  EXPECT_EQ(gezien, (std::vector<std::string>{"\\a|a", "\\a\\|", "\\a\\\\b|b"}));

  gezien.clear();
  doorgaan = 1;
  // With 1 in the data the first call returns 1 > 1, which is false, so the walk stops there and
  // gives 1.
  EXPECT_EQ(tree.WalkPath("\\a\\b", &doorgaan, cb), 1);
  EXPECT_EQ(gezien.size(), 1u);

  gezien.clear();
  EXPECT_EQ(tree.WalkPath("a\\b", &doorgaan, cb), -1);
  EXPECT_EQ(tree.WalkPath("   ", &doorgaan, cb), -1);
  // A path without its leading backslash, or only spaces, gives -1; a lone backslash has no parts
  // and gives 0 without a call.
  EXPECT_EQ(tree.WalkPath("\\", &doorgaan, cb), 0);
  EXPECT_TRUE(gezien.empty());
}

// ---- swapping ----

TEST(TreeSwap, SwapsPlacesWithSubtrees) {
  struct Geval {
    const char* wat;
    const char* a;
    const char* b;
    const char* na;
  };
  // Start: p(p1,p2,p3), q(q1(q11)), r
  const std::vector<Geval> gevallen = {
      {"adjacent siblings", "\\p\\p1", "\\p\\p2", "p(p2,p1,p3),q(q1(q11)),r"},
      {"adjacent siblings, other order", "\\p\\p2", "\\p\\p1", "p(p2,p1,p3),q(q1(q11)),r"},
      {"first and last sibling", "\\p\\p1", "\\p\\p3", "p(p3,p2,p1),q(q1(q11)),r"},
      {"last and first sibling", "\\p\\p3", "\\p\\p1", "p(p3,p2,p1),q(q1(q11)),r"},
      {"root and its neighbour", "\\p", "\\q", "q(q1(q11)),p(p1,p2,p3),r"},
      {"root and the last top-level node", "\\r", "\\p", "r,q(q1(q11)),p(p1,p2,p3)"},
      {"first children of two parents", "\\p\\p1", "\\q\\q1", "p(q1(q11),p2,p3),q(p1),r"},
      {"middle child and a grandchild", "\\p\\p2", "\\q\\q1\\q11", "p(p1,q11,p3),q(q1(p2)),r"},
      {"top-level node and a child", "\\r", "\\p\\p3", "p(p1,p2,r),q(q1(q11)),p3"},
  };
  for (const auto& g : gevallen) {
    TVynTree tree;
    // A fresh p(p1,p2,p3),q(q1(q11)),r for every case.
    for (const char* pad : {"\\p\\p1", "\\p\\p2", "\\p\\p3", "\\q\\q1\\q11", "\\r"}) tree.FindOrCreatePath(pad);
    TVynTreeNode* a = tree.FindPath(g.a);
    TVynTreeNode* b = tree.FindPath(g.b);
    ASSERT_TRUE(a && b) << g.wat;
    // The two nodes trade places with their subtrees, whether they are adjacent, at top level,
    // under different parents or on different levels.
    EXPECT_TRUE(tree.SwapNodes(a, b)) << g.wat;
    EXPECT_EQ(Vorm(tree), g.na) << g.wat;
  }
}

TEST(TreeSwap, RefusesWhatWouldBreakTheTree) {
  TVynTree tree;
  TVynTreeNode* p = tree.FindOrCreatePath("\\p");
  TVynTreeNode* kleinkind = tree.FindOrCreatePath("\\p\\k\\kk");
  TVynTree ander;
  TVynTreeNode* vreemd = ander.AddNode(nullptr, "v");
  EXPECT_FALSE(tree.SwapNodes(p, nullptr));
  EXPECT_FALSE(tree.SwapNodes(nullptr, p));
  // Swapping an ancestor with its descendant would make a node part of its own subtree; such
  // swaps, like those with nullptr or a node of another tree, leave both trees unchanged.
  EXPECT_FALSE(tree.SwapNodes(p, kleinkind));  // an ancestor and its descendant
  EXPECT_FALSE(tree.SwapNodes(kleinkind, p));
  EXPECT_FALSE(tree.SwapNodes(p, vreemd));
  EXPECT_EQ(Vorm(tree), "p(k(kk))");
  EXPECT_EQ(Vorm(ander), "v");
}

// ---- walking ----

TEST(TreeTraverse, OrderLevelsFlagsAndStopping) {
  // a(c(e),d), b(f)
  TVynTree tree;
  for (const char* pad : {"\\a\\c\\e", "\\a\\d", "\\b\\f"}) tree.FindOrCreatePath(pad);
  std::string log;
  // Returning false from the pre-callback stops the whole walk.
  auto pre = [&](TVynTreeNode*& n, int level, void*) {
    log += "<" + n->Name + std::to_string(level);
    return n->Name != "stop";
  };
  auto post = [&](TVynTreeNode*& n, int, void*) {
    log += ">" + n->Name;
    return true;
  };
  struct Geval {
    const char* start;
    bool recurse;
    int flags;
    const char* log;
  };
  // Without flags a walk from c covers c's chain (c, d) but never climbs; tfAlleenKnoop keeps it
  // to c's own subtree; tfVanafVoorouder runs on through the ancestors to the end of the tree;
  // both together end with a, e's top ancestor, before b.
  const std::vector<Geval> gevallen = {
      {"", true, 0, "<a0<c1<e2>e>c<d1>d>a<b0<f1>f>b"},
      {"", false, 0, "<a0>a<b0>b"},
      {"\\a\\c", true, 0, "<c1<e2>e>c<d1>d"},
      {"\\a\\c", true, tfAlleenKnoop, "<c1<e2>e>c"},
      {"\\a\\c", true, tfVanafVoorouder, "<c1<e2>e>c<d1>d>a<b0<f1>f>b"},
      {"\\a\\d", false, tfVanafVoorouder, ""},  // without descent the start is never reached
      {"\\a\\c\\e", true, tfVanafVoorouder | tfAlleenKnoop, "<e2>e>c<d1>d>a"},
  };
  for (const auto& g : gevallen) {
    log.clear();
    TVynTreeNode* start = *g.start ? tree.FindPath(g.start) : nullptr;
    EXPECT_EQ(tree.Traverse(start, g.recurse, pre, post, g.flags, nullptr), 0) << g.start << g.flags;
    EXPECT_EQ(log, g.log) << g.start << " flags " << g.flags;
  }

  log.clear();
  tree.FindPath("\\a\\d")->Name = "stop";
  EXPECT_EQ(tree.Traverse(nullptr, true, pre, post, 0, nullptr), 1);
  // Stopping gives 1, and no post-callback follows, not even for c's parent a.
  EXPECT_EQ(log, "<a0<c1<e2>e>c<stop1");
  log.clear();
  // The post-callback may be nullptr.
  EXPECT_EQ(tree.Traverse(nullptr, true, pre, nullptr, 0, nullptr), 1);
  EXPECT_EQ(log, "<a0<c1<e2<stop1");
  TVynTree leeg;
  EXPECT_EQ(leeg.Traverse(nullptr, true, pre, post, 0, nullptr), 0);
}

TEST(TreeTraverse, ACallbackMayReplaceTheCurrentNode) {
  // a(c(e),d), b: a pre-callback that skips the children of c by moving on to its next sibling.
  TVynTree tree;
  for (const char* pad : {"\\a\\c\\e", "\\a\\d", "\\b"}) tree.FindOrCreatePath(pad);
  std::string log;
  auto pre = [&](TVynTreeNode*& n, int level, void*) {
    log += "<" + n->Name + std::to_string(level);
    // The walk goes on from d as the current node: e is skipped and c gets no post-call.
    if (n->Name == "c") n = n->NextSibling;
    return true;
  };
  auto post = [&](TVynTreeNode*& n, int, void*) {
    log += ">" + n->Name;
    // Clearing the node in a post-callback ends a's chain, so b is never visited and the walk
    // still gives 0.
    if (n->Name == "a") n = nullptr;  // ends the chain
    return true;
  };
  EXPECT_EQ(tree.Traverse(nullptr, true, pre, post, 0, nullptr), 0);
  EXPECT_EQ(log, "<a0<c1<d1>d>a");
}

// ---- the factory ----

namespace {
struct MijnNode : TVynTreeNode {
  // Counts live instances, so the test can see each node made and freed.
  static inline int levend = 0;
  MijnNode(TVynTree* t, TVynTreeNode* p, TVynTreeNode* f, TVynTreeNode* n, TVynTreeNode* v)
      : TVynTreeNode(t, p, f, n, v) {
    ++levend;
  }
  ~MijnNode() override { --levend; }
};
struct MijnTree : TVynTree {
  bool weiger = false;
  // Clearing here frees the nodes when the tree goes out of scope, which the count of 0 checks.
  ~MijnTree() override { Clear(); }
  TVynTreeNode* CreateNode(TVynTreeNode* v, TVynTreeNode* n, TVynTreeNode* p, TVynTreeNode* f) override {
    // With weiger set the factory makes nothing.
    return weiger ? nullptr : new MijnNode(this, p, f, n, v);
  }
};
}  // namespace

TEST(TreeFactory, DerivedTreesMakeTheirOwnNodes) {
  {
    MijnTree tree;
    ASSERT_TRUE(Laden(tree, kStroomACB));
    EXPECT_NE(dynamic_cast<MijnNode*>(tree.FindPath("\\a\\c")), nullptr);
    // Three records give three nodes, so the extra node the loader uses has been freed again.
    EXPECT_EQ(MijnNode::levend, 3);  // the scratch node of the loader is gone again
    tree.weiger = true;
    EXPECT_EQ(tree.AddNode(nullptr, "x"), nullptr);
    EXPECT_EQ(tree.FindOrCreatePath("\\a\\x"), nullptr);
    // When the factory refuses, loading fails and leaves the tree empty.
    EXPECT_FALSE(Laden(tree, kStroomACB));
    EXPECT_EQ(tree.Root(), nullptr);
  }
  EXPECT_EQ(MijnNode::levend, 0);
}

TEST(TreeNode, AssignCopiesEverything) {
  TVynTree tree;
  TVynTreeNode* a = tree.AddNodeEx(nullptr, "a", 1, 2, "t2", "t3", 0);
  a->Integer3 = 3;
  TVynTreeNode* b = tree.AddChild(a, "b");
  TVynTreeNode kopie(nullptr, nullptr, nullptr, nullptr, nullptr);
  // Assign copies the links too: the copy names a as its parent and the tree as its own.
  kopie.Assign(*b);
  EXPECT_EQ(kopie.Parent, a);
  EXPECT_EQ(kopie.Tree, &tree);
  kopie.Assign(*a);
  EXPECT_EQ(kopie.Name, "a");
  EXPECT_EQ(kopie.Text3, "t3");
  EXPECT_EQ(kopie.Integer3, 3);
  EXPECT_EQ(kopie.FirstChild, b);

  // The node given first is kept as Node; its value starts at 0.
  TVynTreeNodeData data(a, nullptr, b, nullptr, nullptr);
  EXPECT_EQ(data.Node, a);
  EXPECT_EQ(data.DataWaarde(), 0);
  EXPECT_TRUE(data.DataTestEen(5) && data.DataTestTwee(5));
}
