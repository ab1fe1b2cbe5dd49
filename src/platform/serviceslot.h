#pragma once
// A replaceable service: the program's own (made on first use) unless another is installed,
// as tests do with recording or scripted stand-ins. The installed service is not owned;
// installing nullptr restores the program's own.
namespace zorvaks {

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

} // namespace zorvaks
