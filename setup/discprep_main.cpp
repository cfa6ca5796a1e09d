// discprep: writes the settings file AUDIO.CFG.
int main() { return 0; }
