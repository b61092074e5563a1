#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/json/JsonError.h"

namespace dw {

namespace {

// Builds the document while keeping the path to the value being read, so that a failure can
// name its place as a JSON pointer rather than only a byte offset.
template <class J>
class Builder : public nlohmann::json_sax<J> {
public:
    using Number = typename J::number_integer_t;
    using Unsigned = typename J::number_unsigned_t;
    using Float = typename J::number_float_t;
    using String = typename J::string_t;
    using Binary = typename J::binary_t;

    explicit Builder(std::string file) : file_(std::move(file)) {}

    bool null() override { return put(J(nullptr)); }
    bool boolean(bool value) override { return put(J(value)); }
    bool number_integer(Number value) override { return put(J(value)); }
    bool number_unsigned(Unsigned value) override { return put(J(value)); }
    bool number_float(Float value, const String&) override { return put(J(value)); }
    bool string(String& value) override { return put(J(std::move(value))); }
    bool binary(Binary& value) override { return put(J::binary(std::move(value))); }
    bool start_object(std::size_t) override { return open(J::object()); }
    bool key(String& name) override {
        open_.back().key = std::move(name);
        open_.back().hasKey = true;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(J::array()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        std::string message;
        if (error.id == 406) {
            message = "the number " + token + " is too large for a double";
        } else {
            std::string what = error.what();
            const auto start = what.find("] ");
            what = start == std::string::npos ? what : what.substr(start + 2);
            message = "not valid JSON at byte " + std::to_string(position) + " (" + what + ")";
        }
        throw JsonError(file_, pointer(), message);
    }

    J result() { return std::move(root_); }

private:
    struct Open {
        J* container = nullptr;
        std::string key;
        bool hasKey = false;
        std::size_t index = 0;
        std::string step;  // how the child being read now is reached from here
    };

    static std::string escaped(const std::string& key) {
        std::string out;
        for (const char c : key) {
            out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
        }
        return out;
    }

    // Where the value being read now sits.
    std::string pointer() const {
        std::string path;
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
            path += "/" + open_[i].step;
        }
        if (!open_.empty()) {
            const Open& last = open_.back();
            if (last.container->is_array()) {
                path += "/" + std::to_string(last.index);
            } else if (last.hasKey) {
                path += "/" + escaped(last.key);
            }
        }
        return path.empty() ? "/" : path;
    }

    J* put(J value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Open& parent = open_.back();
        if (parent.container->is_array()) {
            parent.step = std::to_string(parent.index++);
            parent.container->push_back(std::move(value));
            return &parent.container->back();
        }
        parent.step = escaped(parent.key);
        parent.hasKey = false;
        J& slot = (*parent.container)[parent.key];
        slot = std::move(value);
        return &slot;
    }

    bool open(J empty) {
        if (open_.size() >= static_cast<std::size_t>(kDeepestJson)) {
            throw JsonError(file_, pointer(),
                            "values nested deeper than " + std::to_string(kDeepestJson));
        }
        Open opened;
        opened.container = put(std::move(empty));
        open_.push_back(std::move(opened));
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    std::string file_;
    J root_;
    std::vector<Open> open_;
};

}  // namespace

template <class J>
J parseJsonText(const std::string& file, const std::string& text) {
    Builder<J> builder(file);
    try {
        J::sax_parse(text, &builder);
    } catch (const JsonError&) {
        throw;
    } catch (const std::exception& error) {
        // The parser reports through the builder; anything else is still this file's fault.
        throw JsonError(file, "/", std::string("not valid JSON (") + error.what() + ")");
    }
    return builder.result();
}

template nlohmann::json parseJsonText<nlohmann::json>(const std::string&, const std::string&);
template nlohmann::ordered_json parseJsonText<nlohmann::ordered_json>(const std::string&,
                                                                      const std::string&);

}  // namespace dw
