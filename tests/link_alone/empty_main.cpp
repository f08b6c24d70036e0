// A program that uses nothing: whatever it links must stand on its own.
int main() { return 0; }
