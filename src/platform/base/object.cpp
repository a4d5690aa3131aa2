/*
 * Gives a new object its shared owner before setup() runs, and ends its lifetime before deleting
 * it.
 */
#include "platform/base/object.h"

namespace lumora {

std::shared_ptr<Object> Object::adopt(Object* object)
{
    std::shared_ptr<Object> owner(object, [](Object* dying) {
        dying->m_lifetime.end();
        delete dying;
    });
    object->setup();
    return owner;
}

} // namespace lumora
