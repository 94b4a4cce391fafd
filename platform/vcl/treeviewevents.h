#pragma once
// The class library's tree view as the painted tree uses it: a hidden object
// that only carries the events an owner binds (expanding, collapsing,
// editing, deletion, the context popup, the pointer) and a few states. It
// paints nothing; the painted tree calls these events with its own nodes in
// place of the library's.

#include <functional>
#include <string>

#include "platform/vcl/controls.h"

class TPopupMenu;

// A node as the events carry it. The painted tree's nodes derive from it, so
// an owner casts the node it gets back to the painted tree's node.
class TTreeNode {
 public:
  virtual ~TTreeNode() = default;

 protected:
  TTreeNode() = default;
};

class TTreeView;

// Sender: the hidden tree, or the paint box for editing and the pointer.
using TTVExpandingEvent = std::function<void(void* sender, TTreeNode* node, bool& allow)>;
using TTVExpandedEvent = std::function<void(void* sender, TTreeNode* node)>;
using TTVEditingEvent = std::function<void(void* sender, TTreeNode* node, bool& allow)>;
// text: the new text, UTF-8; the handler may change it.
using TTVEditedEvent = std::function<void(void* sender, TTreeNode* node, std::string& text)>;
using TTVChangedEvent = std::function<void(void* sender, TTreeNode* node)>;
using TDblClickEvent = std::function<void(void* sender)>;

class TTreeView {
 public:
  TTreeView() = default;
  TTreeView(const TTreeView&) = delete;
  TTreeView& operator=(const TTreeView&) = delete;

  // Where a tree view that builds its own hosts places them; not owned.
  TWinControl* Parent = nullptr;
  // The hidden tree stands in for the painted one while visible.
  bool Visible = false;
  bool ReadOnly = false;
  TPopupMenu* PopupMenu = nullptr;
  int DragCursor = 0;

  TTVExpandingEvent OnExpanding;
  TTVExpandedEvent OnExpanded;
  TTVExpandingEvent OnCollapsing;
  TTVExpandedEvent OnCollapsed;
  TTVExpandedEvent OnDeletion;
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;
  TTVChangedEvent OnChange;
  TContextPopupEvent OnContextPopup;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseLeave;
  TDblClickEvent OnDblClick;
  // Sender: the paint box. The drag object of the class library has no use
  // here, so the start carries none.
  std::function<void(void* sender)> OnStartDrag;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
};
