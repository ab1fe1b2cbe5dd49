#pragma once
// Replaceable services and functions: the program's own unless another is installed, as tests do
// with recording or scripted stand-ins, hand-driven clocks and timers, or file choosers.
#include <functional>
#include <utility>

namespace zorvaks {

// A service object: the program's own (made on first use) unless another is installed. The
// installed service is not owned; installing nullptr restores the program's own.
template <typename Service, typename Own> class ServiceSlot {
public:
    Service &get() const
    {
        if (m_installed)
            return *m_installed;
        static Own own;
        return own;
    }
    void install(Service *service) { m_installed = service; }

private:
    Service *m_installed = nullptr;
};

// A function (a clock, a factory, a chooser): the program's own unless another is installed;
// installing an empty function restores the program's own.
template <typename Signature> class FunctionSlot;

template <typename Result, typename... Args> class FunctionSlot<Result(Args...)> {
public:
    using Function = std::function<Result(Args...)>;

    explicit FunctionSlot(Result (*own)(Args...)) : m_own(own) {}
    Result operator()(Args... args) const
    {
        if (m_installed)
            return m_installed(std::forward<Args>(args)...);
        return m_own(std::forward<Args>(args)...);
    }
    void install(Function function) { m_installed = std::move(function); }

private:
    Result (*m_own)(Args...);
    Function m_installed;
};

} // namespace zorvaks
