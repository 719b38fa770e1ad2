// peilrad: the compass exercise module of the training suite. The suite's menu program starts it
// with one fixed-layout argument.

#include <cstdio>

int main(int argc, char** argv) {
    (void)argv;
    if (argc < 2) {
        std::fprintf(stderr, "peilrad: expects the fixed-layout command line of the menu program\n");
        return 2;
    }
    std::fprintf(stderr, "peilrad: the start-up sequence is not built yet\n");
    return 1;
}
