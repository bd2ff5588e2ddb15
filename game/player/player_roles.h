#pragma once
// The player's two role components, one of which the character carries.
#include "game/player/player_chaser.h"
#include "game/player/player_runner.h"
