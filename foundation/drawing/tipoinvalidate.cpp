#include "foundation/drawing/tipoinvalidate.h"

TTipoInvalidateTodo* const InvTodo = new TTipoInvalidateTodo;
