// The setup page's Gos tab: go sources, next-go rules, further gos and averages.
#include "setup/frmSetup.h"

void frmSetup::ConnectGos() {}
void frmSetup::TakeGos() {}
void frmSetup::ShowGos() {}
