#pragma once

// The output speed in Bd that the terminal behind fd is set to; -1 when it
// cannot be read. Works for speeds that have no B-constant, such as 125000.
int ttyLineSpeed(int fd);
