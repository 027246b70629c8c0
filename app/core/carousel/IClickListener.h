#pragma once

namespace Pemlo {

// Something on a carousel panel that a tap on the centred panel reaches.
class IClickListener {
public:
    virtual ~IClickListener() = default;
    virtual int id() const = 0;
    virtual void setId(int id) = 0;
    virtual void OnClick() = 0;
};

} // namespace Pemlo
