// One place where a window's handler may fail. Every handler the program
// connects runs inside ui::guard: an exception (table engine, data layer,
// number conversion, program launcher, anything else) ends that handler, a
// Persian sentence for it (ui::errorMessage) is shown in the error box through
// ui::dialogs(), with the engine's own message as details and in the log, and
// Qt's event loop never sees it.
//
//   ui::connectGuarded(button, &LabelButton::clicked, this, [this] { Bt4Click(); });
//
// User-interface thread only.
#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

class QWidget;

namespace ui {

// Shows the error box for the exception being handled (call from a catch block
// or with a stored exception_ptr).
void showException(const std::exception_ptr& error, QWidget* parent = nullptr);

// Runs `handler`. Returns true when it ran to its end; false when it threw, in
// which case the error box has been shown.
bool guard(const std::function<void()>& handler, QWidget* parent = nullptr);

namespace detail {

template <class Handler, class Tuple, class Indexes>
struct TakesPrefix;
template <class Handler, class Tuple, std::size_t... I>
struct TakesPrefix<Handler, Tuple, std::index_sequence<I...>>
    : std::is_invocable<Handler&, std::tuple_element_t<I, Tuple>...> {};

// Calls `handler` with as many of the leading arguments as it takes, the way a
// slot may take fewer arguments than its signal carries.
template <std::size_t N, class Handler, class Tuple>
void callWithLeading(Handler& handler, Tuple& args) {
  if constexpr (TakesPrefix<Handler, Tuple, std::make_index_sequence<N>>::value) {
    [&]<std::size_t... I>(std::index_sequence<I...>) { handler(std::get<I>(args)...); }
    (std::make_index_sequence<N>{});
  } else {
    static_assert(N > 0, "the handler cannot take the signal's arguments");
    if constexpr (N > 0) callWithLeading<N - 1>(handler, args);
  }
}

}  // namespace detail

// A callable for connect(): runs `handler` (with the leading signal arguments
// it takes) inside guard.
template <class Handler>
auto guarded(Handler handler) {
  return [handler = std::move(handler)](auto&&... args) mutable {
    guard([&] {
      auto all = std::forward_as_tuple(std::forward<decltype(args)>(args)...);
      detail::callWithLeading<sizeof...(args)>(handler, all);
    });
  };
}

// connect() with the handler inside guard. `context` ends the connection when
// it is destroyed, as with QObject::connect.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, const QObject* context, Handler handler) {
  return QObject::connect(sender, signal, context, guarded(std::move(handler)));
}

}  // namespace ui
