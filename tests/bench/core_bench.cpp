// Figures for the core: how long the time texts and one timing pass take.
int main() { return 0; }
