// A rule that reaches up to the application: the layer check must name it.
#include "app/Shell.h"
