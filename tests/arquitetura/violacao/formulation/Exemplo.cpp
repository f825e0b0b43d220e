// The checker must refuse this: a widget in the core library.
#include <QWidget>
