#pragma once
// The toolkit's general tree of named nodes and its stream format (magic "KRTR").
#include <QIODevice>
#include <cstdint>
#include <functional>
#include <string>

namespace vyn {

class TVynTree;

class TVynTreeNode {
 public:
  TVynTreeNode(TVynTree* tree, TVynTreeNode* parent, TVynTreeNode* firstChild, TVynTreeNode* next,
               TVynTreeNode* previous);
  virtual ~TVynTreeNode() = default;
  TVynTreeNode(const TVynTreeNode&) = delete;
  TVynTreeNode& operator=(const TVynTreeNode&) = delete;

  // Copies the five links, the three texts and the three integers.
  virtual void Assign(const TVynTreeNode& node);
  // 16 + the lengths of the three texts + 3.
  virtual std::int32_t RecordSize() const;
  // One node record: the 16-byte head, then the three texts each ended by a byte 0.
  virtual bool LoadFromStream(QIODevice& stream, std::int32_t& firstChildPos, std::int32_t& nextPos);
  virtual bool SaveToStream(QIODevice& stream, std::int32_t firstChildPos, std::int32_t nextPos) const;

  TVynTreeNode* FirstChild = nullptr;
  TVynTreeNode* NextSibling = nullptr;
  TVynTreeNode* Parent = nullptr;  // none for top-level nodes
  TVynTreeNode* PrevSibling = nullptr;
  TVynTree* Tree = nullptr;
  std::string Name;  // the key of path lookup, compared exactly
  std::string Text2;
  std::string Text3;
  std::int32_t Integer1 = 0;
  std::int32_t Integer2 = 0;
  std::int32_t Integer3 = 0;  // kept in memory only, not in the stream
};

// Base of a payload that a derived node class may attach to its node.
class TVynTreeNodeData {
 public:
  TVynTreeNodeData(TVynTreeNode* node, TVynTreeNode* parent, TVynTreeNode* firstChild, TVynTreeNode* next,
                   TVynTreeNode* previous);
  virtual ~TVynTreeNodeData() = default;
  virtual std::int32_t DataWaarde() { return 0; }
  virtual bool DataTestEen(std::int32_t) { return true; }
  virtual bool DataTestTwee(std::int32_t) { return true; }

  TVynTreeNode* Node;
};

// A walk callback may replace the current node; false stops the walk.
using TVynTreeWalkProc = std::function<bool(TVynTreeNode*& node, int level, void* data)>;
// A path callback gets the path so far (\a, then \a\b) and the current part; false stops.
using TVynTreePathProc = std::function<bool(const std::string& padTotNu, const std::string& deel, void* data)>;

// Traverse flags.
inline constexpr int tfVanafVoorouder = 1;  // begin at the outermost ancestor, call back from the start node on
inline constexpr int tfAlleenKnoop = 2;     // end after the start node's subtree

// Nodes nested deeper than this cannot be written or read.
inline constexpr int MaxTreeNiveaus = 1024;

class TVynTree {
 public:
  TVynTree() = default;
  // Frees the nodes with this class's FreeNode: a derived tree that needs its own
  // clean-up calls Clear in its own destructor.
  virtual ~TVynTree();
  TVynTree(const TVynTree&) = delete;
  TVynTree& operator=(const TVynTree&) = delete;

  virtual TVynTreeNode* AddNode(TVynTreeNode* node, const std::string& name);
  virtual TVynTreeNode* AddChild(TVynTreeNode* parent, const std::string& name);
  virtual TVynTreeNode* FindOrCreatePath(const std::string& path);
  // Bit 0 of mode with a node given: as the node's last child; else at the end of its chain.
  virtual TVynTreeNode* AddNodeEx(TVynTreeNode* node, const std::string& name, std::int32_t integer1,
                                  std::int32_t integer2, const std::string& text2, const std::string& text3,
                                  int mode);
  virtual bool Clear();
  // The factory: a derived tree makes its own node class here.
  virtual TVynTreeNode* CreateNode(TVynTreeNode* previous, TVynTreeNode* next, TVynTreeNode* parent,
                                   TVynTreeNode* firstChild);
  virtual bool DeleteNode(TVynTreeNode* node);
  virtual void FreeNode(TVynTreeNode* node);
  // A failed load leaves an empty tree.
  virtual bool LoadFromStream(QIODevice& stream);
  // Builds the whole stream first and writes it in one go; throws EVynStackError
  // ("Stack overflow") for nodes nested deeper than MaxTreeNiveaus.
  virtual bool SaveToStream(QIODevice& stream);
  virtual bool SwapNodes(TVynTreeNode* a, TVynTreeNode* b);

  TVynTreeNode* Root() const { return root_; }
  TVynTreeNode* LastSibling(TVynTreeNode* node) const;
  TVynTreeNode* FirstSibling(TVynTreeNode* node) const;
  TVynTreeNode* TopAncestor(TVynTreeNode* node) const;
  TVynTreeNode* FindSibling(TVynTreeNode* node, const std::string& name) const;
  TVynTreeNode* FindPath(const std::string& path) const;
  int Depth(const TVynTreeNode* node) const;
  std::int32_t TotalSize() const;
  // 0 when the walk ran to its end, 1 when a callback stopped it.
  int Traverse(TVynTreeNode* start, bool recurse, const TVynTreeWalkProc& pre, const TVynTreeWalkProc& post,
               int flags, void* data);
  // -1 for an empty path or one without a leading backslash; 1 when stopped; else 0.
  int WalkPath(const std::string& path, void* data, const TVynTreePathProc& callback) const;

 protected:
  TVynTreeNode* root_ = nullptr;

 private:
  TVynTreeNode* VoegAchterAan(TVynTreeNode* node, const std::string& name);
  TVynTreeNode* VoegKindToe(TVynTreeNode* parent, const std::string& name);
  void Ontkoppel(TVynTreeNode* node);
  void VrijAlles();
  std::int64_t Totaal() const;
  bool LoopKeten(TVynTreeNode* node, TVynTreeNode* start, int level, bool recurse, const TVynTreeWalkProc& pre,
                 const TVynTreeWalkProc& post, int flags, void* data, bool& actief, bool buitenste);
  bool LeesNiveau(QIODevice& stream, TVynTreeNode* scratch, TVynTreeNode* parent, int niveau, qint64 einde);
};

}  // namespace vyn
