#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/json/JsonFields.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/HandlerBinding.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateDesc.h"

namespace dw {

class AudioMixer;
struct TypeInfo;

// What a field needs from the loader while it is being set: references are resolved after
// every object of the file exists, so they arrive through callbacks.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual void resolveObject(const std::string& path, std::function<void(SceneObject)> apply,
                               std::type_index requiredComponent) = 0;
    virtual void resolveHandler(const std::string& binding,
                                std::function<void(HandlerBinding)> apply) = 0;
    // Template and mixer lookups return their result directly, so the setters that use them are
    // finished when assign returns, unlike the two callback forms above.
    virtual Template findTemplate(const std::string& name) = 0;
    virtual AudioMixer* findMixer(const std::string& name) = 0;
};

// What a field accepts, how the loader sets it and, for scalars, how reports read it back.
enum class FieldKind { Scalar, Object, ObjectList, Component, Template, Mixer, Handler };

// Where inside a field's value it is wrong (a JSON pointer below the field) and what was
// expected there.
struct FieldIssue {
    std::string pointer;
    std::string message;
};

// One settable member with its type erased. The closures cast the Component they get to the
// registered type without a check, so they may only be given a component of that type or one
// derived from it.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Scalar;
    std::string expected;
    std::function<bool(const Json&)> accepts;
    std::function<void(Component&, const Json&, FieldContext&)> assign;
    // Empty unless the field was built by the scalar helper. Test it before calling, because an
    // empty std::function throws; the kind Scalar alone does not promise a reader.
    std::function<std::optional<Json>(const Component&)> read;
    // For a value with parts of its own: the first part that is wrong, if any. When set, it
    // decides alone what `accepts` takes.
    std::function<std::optional<FieldIssue>(const Json&)> check;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Empty for a type that cannot be default constructed, so test it before calling.
    std::function<std::unique_ptr<Component>()> make;
    // True for this type and the types made from it.
    std::function<bool(const Component&)> is;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>> handlers;

    const FieldInfo* field(const std::string& fieldName) const;
    // The component of exactly this type on the object, if any.
    Component* findOn(SceneObject object) const;
};

namespace field_kinds {
// The tests here pair with the converters: field() installs isVec with size 2 before vec2, with
// size 3 before vec3, and isColor before color. Keep each pair in step, since the setters convert
// without testing again.
bool isVec(const Json& value, std::size_t size);
Vec2 vec2(const Json& value);
Vec3 vec3(const Json& value);
bool isColor(const Json& value);
Vec4 color(const Json& value);
bool isInt32(const Json& value);
}  // namespace field_kinds

// Declares the public fields and handlers of one type, once, where the type is registered.
template <class T>
class TypeBuilder {
public:
    // Holds only a reference, so the TypeInfo must outlive the builder.
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // `B` is the type itself or one it is made from.
    template <class M, class B>
    TypeBuilder& field(const std::string& name, M B::*member);
    // A field with a scene-file form of its own: `accepts` checks the value and `convert`
    // turns it into the member.
    template <class M, class B>
    TypeBuilder& field(const std::string& name, M B::*member, std::string expected,
                       std::function<bool(const Json&)> accepts,
                       std::type_identity_t<std::function<M(const Json&)>> convert) {
        // The member may be inherited, but B has to be T or a base of it, or the cast in the
        // setter would reach a member T does not have.
        static_assert(std::is_base_of_v<B, T>);
        FieldInfo f;
        f.name = name;
        f.expected = std::move(expected);
        f.accepts = std::move(accepts);
        // Nothing is set for read here, so a field with its own conversion can be loaded but not
        // read back.
        f.assign = [member, convert](Component& c, const Json& v, FieldContext&) {
            static_cast<T&>(c).*member = convert(v);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A field whose scene form the type describes itself: `check` finds what is wrong in a
    // value, `assign` sets it (resolving object paths through the context).
    TypeBuilder& custom(const std::string& name, std::string expected,
                        std::function<std::optional<FieldIssue>(const Json&)> check,
                        std::function<void(T&, const Json&, FieldContext&)> assign) {
        FieldInfo f;
        f.name = name;
        f.kind = FieldKind::Scalar;
        f.expected = std::move(expected);
        // This copies check and has to stay above the move below; after the move the copy could be
        // left without a target, and calling it would throw.
        f.accepts = [check](const Json& v) { return !check(v); };
        f.check = std::move(check);
        f.assign = [assign](Component& c, const Json& v, FieldContext& context) {
            assign(static_cast<T&>(c), v, context);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A count or size: a number field that only takes values in `range`.
    template <class M, class B>
    TypeBuilder& field(const std::string& name, M B::*member, const NumberRange& range);
    TypeBuilder& handler(const std::string& name, void (T::*method)()) {
        // A second handler of the same name replaces the first, whereas fields are appended and
        // would both stay in the list.
        info_.handlers[name] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }

private:
    template <class M, class B>
    void scalar(FieldInfo& f, M B::*member, std::string expected,
                std::function<bool(const Json&)> accepts);
    // A field named by an object path (null leaves it unset), set once the path resolves.
    template <class Set>
    static void path(FieldInfo& f, FieldKind kind, std::string expected, std::type_index required,
                     Set set) {
        f.kind = kind;
        f.expected = std::move(expected);
        f.accepts = [](const Json& v) { return v.is_string() || v.is_null(); };
        f.assign = [required, set](Component& c, const Json& v, FieldContext& context) {
            // Null returns before anything is touched, so the member keeps the value its
            // constructor gave it.
            if (v.is_null()) {
                return;
            }
            // The callback may run after assign has returned, so it captures the component's
            // address; the component must neither move nor die before then.
            T* self = &static_cast<T&>(c);
            context.resolveObject(
                v.template get_ref<const std::string&>(),
                [self, set](SceneObject o) { set(*self, o); }, required);
        };
    }
    TypeInfo& info_;
};

// Lets field() recognise a Ref member at compile time and name the component type it points to
// through Target.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

class TypeRegistry {
public:
    template <class T>
    TypeBuilder<T> add(const std::string& name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->is = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if constexpr (std::is_default_constructible_v<T>) {
            info->make = [] { return std::make_unique<T>(); };
        }
        TypeInfo& added = *info;
        byType_[typeid(T)] = &added;
        types_[name] = std::move(info);
        revision_ = nextRevision();
        return TypeBuilder<T>(added);
    }

    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo* of() const {
        return find(typeid(T));
    }
    // typeid on the reference gives the object's real class, so a derived component is not found
    // under its base.
    const TypeInfo* typeOf(const Component& component) const { return find(typeid(component)); }
    std::vector<std::string> names() const;
    // Changed by every type added: what was decoded against the registry before is stale.
    // Unique in the whole program, so a registry built where a destroyed one stood (the same
    // address, the same number of types) is never taken for it.
    std::size_t revision() const { return revision_; }

private:
    static std::size_t nextRevision();

    std::map<std::string, std::unique_ptr<TypeInfo>> types_;
    std::map<std::type_index, TypeInfo*> byType_;
    std::size_t revision_ = nextRevision();
};

template <class T>
template <class M, class B>
void TypeBuilder<T>::scalar(FieldInfo& f, M B::*member, std::string expected,
                            std::function<bool(const Json&)> accepts) {
    f.expected = std::move(expected);
    f.accepts = std::move(accepts);
    // Converts without a test of its own; type and range are the business of accepts.
    f.assign = [member](Component& c, const Json& value, FieldContext&) {
        static_cast<T&>(c).*member = value.get<M>();
    };
    f.read = [member](const Component& c) -> std::optional<Json> {
        return Json(static_cast<const T&>(c).*member);
    };
}

template <class T>
template <class M, class B>
TypeBuilder<T>& TypeBuilder<T>::field(const std::string& name, M B::*member,
                                      const NumberRange& range) {
    static_assert(std::is_same_v<M, std::int32_t> || std::is_same_v<M, float>,
                  "only number fields take a range");
    // Works on a copy because wholeOnly follows from the member's type, whatever the caller put in
    // the range.
    NumberRange checked = range;
    checked.wholeOnly = std::is_same_v<M, std::int32_t>;
    // Adds the ordinary number field first, then changes it in place through back(). The new test
    // replaces the old one instead of adding to it, while assign and read stay as they were.
    field(name, member);
    FieldInfo& f = info_.fields.back();
    f.expected = checked.describe();
    f.accepts = [checked](const Json& v) { return json_fields::isNumberIn(v, checked); };
    return *this;
}

template <class T>
template <class M, class B>
TypeBuilder<T>& TypeBuilder<T>::field(const std::string& name, M B::*member) {
    static_assert(std::is_base_of_v<B, T>);
    FieldInfo f;
    f.name = name;
    if constexpr (std::is_same_v<M, bool>) {
        scalar(f, member, "a boolean", [](const Json& v) { return v.is_boolean(); });
    } else if constexpr (std::is_same_v<M, std::int32_t>) {
        scalar(f, member, "a 32-bit integer", field_kinds::isInt32);
    } else if constexpr (std::is_same_v<M, float>) {
        scalar(f, member, kAnyFloat.describe(),
               [](const Json& v) { return json_fields::isNumberIn(v, kAnyFloat); });
    } else if constexpr (std::is_same_v<M, std::string>) {
        scalar(f, member, "a string", [](const Json& v) { return v.is_string(); });
    } else if constexpr (std::is_same_v<M, Vec2>) {
        f.expected = "an array of 2 numbers";
        f.accepts = [](const Json& v) { return field_kinds::isVec(v, 2); };
        f.assign = [member](Component& c, const Json& v, FieldContext&) {
            static_cast<T&>(c).*member = field_kinds::vec2(v);
        };
    } else if constexpr (std::is_same_v<M, Vec3>) {
        f.expected = "an array of 3 numbers";
        f.accepts = [](const Json& v) { return field_kinds::isVec(v, 3); };
        f.assign = [member](Component& c, const Json& v, FieldContext&) {
            static_cast<T&>(c).*member = field_kinds::vec3(v);
        };
    } else if constexpr (std::is_same_v<M, Vec4>) {
        f.expected = "a colour: \"#rrggbb\", \"#rrggbbaa\" or an array of 4 numbers";
        f.accepts = field_kinds::isColor;
        f.assign = [member](Component& c, const Json& v, FieldContext&) {
            static_cast<T&>(c).*member = field_kinds::color(v);
        };
    } else if constexpr (std::is_same_v<M, SceneObject>) {
        path(f, FieldKind::Object, "an object path", typeid(void),
             [member](T& self, SceneObject o) { self.*member = o; });
    } else if constexpr (std::is_same_v<M, std::vector<SceneObject>>) {
        f.kind = FieldKind::ObjectList;
        f.expected = "an array of object paths";
        f.accepts = [](const Json& v) {
            if (!v.is_array()) {
                return false;
            }
            for (const Json& e : v) {
                if (!e.is_string()) {
                    return false;
                }
            }
            return true;
        };
        f.assign = [member](Component& c, const Json& v, FieldContext& context) {
            T* self = &static_cast<T&>(c);
            (self->*member).assign(v.size(), SceneObject{});
            for (std::size_t i = 0; i < v.size(); ++i) {
                context.resolveObject(
                    v[i].template get_ref<const std::string&>(),
                    [self, member, i](SceneObject o) { (self->*member)[i] = o; }, typeid(void));
            }
        };
    } else if constexpr (std::is_same_v<M, std::vector<Vec2>>) {
        // Points on the ground, such as a trail: each one [x, z].
        f.expected = "an array of points, each an array of 2 numbers";
        f.check = [](const Json& v) -> std::optional<FieldIssue> {
            if (!v.is_array()) {
                return FieldIssue{"", "expected an array of points, each an array of 2 numbers"};
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (!field_kinds::isVec(v[i], 2)) {
                    return FieldIssue{"/" + std::to_string(i),
                                      "expected a point: an array of 2 numbers (x, z)"};
                }
            }
            return std::nullopt;
        };
        f.accepts = [check = f.check](const Json& v) { return !check(v); };
        f.assign = [member](Component& c, const Json& v, FieldContext&) {
            std::vector<Vec2>& points = static_cast<T&>(c).*member;
            points.clear();
            for (const Json& point : v) {
                points.push_back(field_kinds::vec2(point));
            }
        };
    } else if constexpr (IsRef<M>::value) {
        path(f, FieldKind::Component, "the path of an object that carries the component",
             typeid(typename IsRef<M>::Target),
             [member](T& self, SceneObject o) { (self.*member).object = o; });
    } else if constexpr (std::is_same_v<M, Template>) {
        f.kind = FieldKind::Template;
        f.expected = "a template name";
        f.accepts = [](const Json& v) { return v.is_string() || v.is_null(); };
        f.assign = [member](Component& c, const Json& v, FieldContext& context) {
            if (!v.is_null()) {
                static_cast<T&>(c).*member =
                    context.findTemplate(v.template get_ref<const std::string&>());
            }
        };
    } else if constexpr (std::is_same_v<M, AudioMixer*>) {
        f.kind = FieldKind::Mixer;
        f.expected = "a mixer name";
        f.accepts = [](const Json& v) { return v.is_string(); };
        f.assign = [member](Component& c, const Json& v, FieldContext& context) {
            static_cast<T&>(c).*member =
                context.findMixer(v.template get_ref<const std::string&>());
        };
    } else if constexpr (std::is_same_v<M, HandlerBinding>) {
        f.kind = FieldKind::Handler;
        f.expected = "a handler binding \"Object/Path/Type.Handler\"";
        f.accepts = [](const Json& v) { return v.is_string(); };
        f.assign = [member](Component& c, const Json& v, FieldContext& context) {
            T* self = &static_cast<T&>(c);
            context.resolveHandler(v.template get_ref<const std::string&>(),
                                   [self, member](HandlerBinding b) { self->*member = b; });
        };
    } else {
        static_assert(sizeof(M) == 0, "no scene-file form for this field type");
    }
    info_.fields.push_back(std::move(f));
    return *this;
}

}  // namespace dw
