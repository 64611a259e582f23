#pragma once
// The one way a reader, writer or check of ours fails: it returns a
// Checked<T>, which holds either its value or the Failure that stopped it.
// The message is written once, where the failure is found, without the
// program's name; base/report.h says it with the name.
//
//   Checked<Bytes> EncodePng(const Framebuffer&, const PngOptions&);
//   Checked<void> WriteScreenshot(...) {
//     const Bytes png = TRY(EncodePng(pixels, {}));
//     ...
//     return {};
//   }
//
// Two other ways out of a function, and no more: ProgramExit
// (services/key_source.h), thrown by the original program's own end (its
// exit and its fatal stop) and caught by whoever runs it; and std::bad_alloc,
// for want of memory anywhere, which the command line reports as such. No
// other exception crosses a function of ours.

#include <string>
#include <utility>
#include <variant>

namespace fractales {

// Exit statuses of the command line: a run that could not be done (a file
// unreadable or unwritable, short of memory) and a request that makes no
// sense (an option's value, a figure's range).
inline constexpr int kStatusFailed = 1;
inline constexpr int kStatusUsage = 2;

struct Failure {
  std::string message;  // one line, without the program's name
  int status = kStatusFailed;
};

inline Failure Failed(std::string message) { return Failure{std::move(message), kStatusFailed}; }
inline Failure Refused(std::string message) { return Failure{std::move(message), kStatusUsage}; }

template <typename T>
class [[nodiscard]] Checked {
 public:
  Checked(T value) : state_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Checked(Failure failure) : state_(std::move(failure)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const Failure& failure() const& { return std::get<1>(state_); }
  Failure&& failure() && { return std::get<1>(std::move(state_)); }
  const std::string& message() const { return failure().message; }

 private:
  std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Checked<void> {
 public:
  Checked() = default;
  Checked(Failure failure) : failure_(std::move(failure)), ok_(false) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  void value() const {}

  const Failure& failure() const& { return failure_; }
  Failure&& failure() && { return std::move(failure_); }
  const std::string& message() const { return failure_.message; }

 private:
  Failure failure_;
  bool ok_ = true;
};

namespace checked_detail {
template <typename T>
T ValueOf(Checked<T>&& checked) {
  return std::move(checked).value();
}
inline void ValueOf(Checked<void>&&) {}
}  // namespace checked_detail

}  // namespace fractales

// TRY(expression): the value of a Checked expression, or return its Failure
// from the enclosing function (whose result is any Checked). GCC and clang's
// statement expression, marked __extension__ so -Wpedantic accepts it.
#define TRY(expression)                                                        \
  __extension__({                                                              \
    auto _checked = (expression);                                              \
    if (!_checked.ok()) return std::move(_checked).failure();                  \
    ::fractales::checked_detail::ValueOf(std::move(_checked));                 \
  })
