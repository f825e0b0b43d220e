#pragma once

#include <functional>

class QEvent;
class QKeyEvent;

// A control that wants tabs (inside a grid the Tab key belongs to the grid's
// key handling) gives Tab and Backtab to its own key handling `teclar`
// instead of letting them move the focus on. True when `e` was taken so.
bool ManterTab(QEvent* e, bool wantTabs, const std::function<void(QKeyEvent*)>& teclar);
