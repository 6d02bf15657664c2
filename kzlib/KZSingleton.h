#pragma once
#include <cstdlib>
#include <memory>

// Process-wide service created on first use. destroyInstance runs at exit
// (registered on every creation) and may be called earlier, also repeatedly,
// so tests can throw a service away and get a fresh one.
template <typename T> class KZSingleton
{
  public:
    static T* getInstance()
    {
        if (!s_instance) {
            s_instance.reset(new T);
            std::atexit(&KZSingleton::destroyInstance);
        }
        return s_instance.get();
    }

    static void destroyInstance()
    {
        // Cleared before the delete, so a destructor that reaches for the
        // service gets a fresh instance instead of a half-destroyed one.
        std::unique_ptr<T> doomed = std::move(s_instance);
        doomed.reset();
    }

  protected:
    KZSingleton() = default;
    ~KZSingleton() = default;

  private:
    static inline std::unique_ptr<T> s_instance;
};
