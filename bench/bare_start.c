/* The reference for the program's start-up: a C program that only starts and ends. */
int main(void) { return 0; }
