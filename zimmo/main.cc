// zimmo: times another program's run.
int main() { return 0; }
