/* The yardstick of the start-up benchmark: the least a static C program does for one dialogue.
   It reads its standard input to the end and writes one line. */
#include <unistd.h>

int main(void) {
  char buffer[128];
  while (read(0, buffer, sizeof buffer) > 0) {
  }
  static const char line[] = "Wartosc kata: 85.9437st= 85stopni 56minut 37sekund\r\n";
  return write(1, line, sizeof line - 1) < 0;
}
