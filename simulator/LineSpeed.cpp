#include "simulator/LineSpeed.h"

// Kept apart from <termios.h>, whose struct termios clashes with the kernel's.
#include <asm/termbits.h>
#include <sys/ioctl.h>

int ttyLineSpeed(int fd)
{
    struct termios2 settings;
    if (fd < 0 || ::ioctl(fd, TCGETS2, &settings) != 0)
        return -1;
    return int(settings.c_ospeed);
}
