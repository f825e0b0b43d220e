#pragma once

#include <string>

// The shortest text that reads back as exactly the same double, with a
// decimal point whatever the locale (Qt sets LC_NUMERIC from the system).
std::string NumberText(double valor);
