// Makes or completes an installation root; filled in by the installation-root work.
int main() { return 0; }
