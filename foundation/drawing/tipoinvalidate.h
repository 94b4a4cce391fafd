#pragma once
// What to repaint after a view change. A null request is valid wherever one
// is taken and means a plain repaint.

struct TTipoInvalidate {
  // Repaint everything; the receivers repaint their whole frame anyway.
  bool todo = false;
  // Repaint the map frame at once rather than invalidating it.
  bool inmediato = false;
  // The change needs no repaint: receivers do nothing and the positioning
  // operations skip their repaint steps.
  bool ignorar_repintado = false;

  TTipoInvalidate() {}
  bool IgnoreRepaint() const { return ignorar_repintado; }
  // False for a null request.
  static bool IgnoreRepaint(const TTipoInvalidate* r) { return r && r->ignorar_repintado; }
};

struct TTipoInvalidateTodo : TTipoInvalidate {
  TTipoInvalidateTodo() { todo = true; }
};

// The process-wide repaint-everything request, made once and kept for the
// whole run.
extern TTipoInvalidateTodo* const InvTodo;
