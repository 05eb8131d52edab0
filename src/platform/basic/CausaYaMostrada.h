#pragma once
// Marks an error whose cause the user was already shown in the action that raised it (the store says a
// failure of the database where it meets it, once per action): the event handler it ends says nothing
// more of it.

namespace platform::basic {

class CausaYaMostrada {
public:
    virtual ~CausaYaMostrada() = default;
};

}  // namespace platform::basic
