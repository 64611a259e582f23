/*
 * Reads a digit key by its distance from '0', so '7' gives 7.
 */
#include "program/drawing/last_key.h"

namespace fractales {

float LastKeyValue(const LastKey& key) {
  const char c = key.Read();
  return c >= '0' && c <= '9' ? static_cast<float>(c - '0') : 0.0f;
}

}  // namespace fractales
