#include <cstdio>

int main(int argc, char** argv) {
    std::puts("pilco");
    return 0;
}
