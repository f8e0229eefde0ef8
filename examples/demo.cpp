// demo.cpp - a short example of the flat routine interface.
#include <cstdio>

int main() {
    std::printf("QXlib demo\n");
    return 0;
}
