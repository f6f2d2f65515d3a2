// The program's entry: sets up the platform layer, starts the run loop and hands over to the application.

#include "platform/core/Console.h"

int main()
{
    pf::console("Orvane");
    return 0;
}
