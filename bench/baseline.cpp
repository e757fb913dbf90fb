// The least C++ program that does what a whole run must: read the same entries and write
// the same number of bytes (given as the argument). The benchmark holds the program
// against it.
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    float entry = 0.0f;
    while (std::cin >> entry) {
    }
    const std::string text(argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 0, 'x');
    std::cout << text;
    return 0;
}
