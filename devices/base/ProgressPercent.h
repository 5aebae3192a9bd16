#pragma once

// The one progress percentage of the running serial-device operation (0 to
// 100), written from any thread without a lock; the serial worker turns each
// change into its percentageChanged signal.
void setProgressPercent(int percent);
int progressPercent();
