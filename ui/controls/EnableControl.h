#pragma once

class QWidget;

// Switches a data-aware edit box or lookup box between editable, in the
// window's colour, and read-only, in its parent's colour. Other controls
// are left as they are.
void EnableControl(QWidget* control, bool enabled);
