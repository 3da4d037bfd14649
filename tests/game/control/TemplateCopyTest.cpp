// Every template of the game scene copied: no reference held by a copy leads back into the
// template it was made from. Each thing a Ref points at counts its Refs, so a copy that kept a
// reference into its template shows as a template part counted more after the copy than before,
// whatever field, list or struct the reference sits in.
#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "tests/support/GameSceneFixture.h"

namespace {

class TemplateCopies : public GameSceneFixture {};

std::string typeName(const eng::Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return out;
}

std::string pathOf(const eng::GameObject& o, const eng::GameObject& root) {
    std::string path = o.name;
    for (const eng::GameObject* p = &o; p != &root && p->parent();) {
        p = p->parent();
        path = p->name + "/" + path;
    }
    return path;
}

// How many Refs point at each object and component of a template tree, by name.
std::map<std::string, uint32_t> countRefs(const eng::GameObject& root) {
    std::map<std::string, uint32_t> counts;
    std::vector<const eng::GameObject*> todo{&root};
    while (!todo.empty()) {
        const eng::GameObject* o = todo.back();
        todo.pop_back();
        const std::string path = pathOf(*o, root);
        counts[path] += o->lifeToken()->refs;
        for (const auto& c : o->components())
            counts[path + " [" + typeName(*c) + "]"] += c->lifeToken()->refs;
        for (const eng::GameObject* child : o->children()) todo.push_back(child);
    }
    return counts;
}

TEST_F(TemplateCopies, NoReferenceOfACopyPointsIntoItsTemplate) {
    load();
    std::vector<eng::GameObject*> templates;
    world.findTemplates(templates);
    ASSERT_GT(templates.size(), 20u) << "the game scene's templates were not found";

    // The copies stay inactive, so none of them runs a hook or joins the level.
    eng::GameObject* shelf = world.create("Copies");
    shelf->setActive(false);

    std::ostringstream faults;
    size_t components = 0;
    for (eng::GameObject* tpl : templates) {
        const auto before = countRefs(*tpl);
        eng::GameObject* copy = world.instantiate(*tpl, shelf);
        ASSERT_NE(copy, nullptr);
        const auto after = countRefs(*tpl);
        for (const auto& [part, n] : after) {
            if (n > before.at(part))
                faults << "\n  a copy of \"" << tpl->name << "\" holds " << n - before.at(part)
                       << " reference(s) to its template's " << part;
            if (part.find(" [") != std::string::npos) ++components;
        }
    }
    EXPECT_GT(components, 100u);
    EXPECT_TRUE(faults.str().empty()) << faults.str();
}

}  // namespace
