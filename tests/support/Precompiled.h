#pragma once
// The test target's precompiled headers: the game's, plus the test framework.
#include "platform/Precompiled.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
