#pragma once
// The control helpers moved to the framework, where every window reaches them.
#include "framework/pagecontrols.h"
