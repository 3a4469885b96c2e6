/*
 * Pauses through the standard library; zero or a negative time does not wait.
 */
#include <chrono>
#include <thread>

#include "base/plain_sleep.h"

void PlainSleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
