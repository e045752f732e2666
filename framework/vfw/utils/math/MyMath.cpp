#include "vfw/utils/math/MyMath.h"

#include <algorithm>
#include <vector>

#include "common/center/ParaCenter.h"
#include "rt/core/Error.h"
#include "vfw/utils/Paster.h"

namespace vfw::utils::math {

namespace {

// Expansions beyond this many are refused even without a cycle (values that double at every
// level would otherwise grow without bound).
constexpr size_t kMaxReplacements = 100000;

// Where each character of the text came from: the parameters whose expansion produced it.
// A reference is refused when the parameter it names is among the origins of its own characters.
class Provenance {
 public:
  explicit Provenance(size_t length) : m_origin(length, 0), m_nodes(1) {}

  // True when `path` produced any character of [start, start + length).
  bool producedBy(const std::string& path, size_t start, size_t length) const {
    for (size_t i = start; i < start + length; ++i)
      if (std::ranges::find(m_nodes[m_origin[i]], path) != m_nodes[m_origin[i]].end()) return true;
    return false;
  }

  // Records that [start, start + length) was replaced by `replacement` characters of `path`.
  void replace(size_t start, size_t length, size_t replacement, const std::string& path) {
    std::vector<std::string> origins{path};
    for (size_t i = start; i < start + length; ++i)
      for (const std::string& p : m_nodes[m_origin[i]])
        if (std::ranges::find(origins, p) == origins.end()) origins.push_back(p);
    m_nodes.push_back(std::move(origins));
    std::vector<size_t> inserted(replacement, m_nodes.size() - 1);
    m_origin.erase(m_origin.begin() + static_cast<std::ptrdiff_t>(start),
                   m_origin.begin() + static_cast<std::ptrdiff_t>(start + length));
    m_origin.insert(m_origin.begin() + static_cast<std::ptrdiff_t>(start), inserted.begin(),
                    inserted.end());
  }

 private:
  std::vector<size_t> m_origin;                   // node of each character
  std::vector<std::vector<std::string>> m_nodes;  // node 0: the original text
};

}  // namespace

parser::Parser& MyMath::parser() {
  static parser::Parser* shared = new parser::Parser();  // lives for the process
  return *shared;
}

const std::regex& MyMath::varReg() {
  static const std::regex pattern(R"(\{[A-Za-z0-9\-_.]+\}?)");
  return pattern;
}

std::string MyMath::checkStringVar(const std::string& text) {
  std::string out = text;
  Provenance provenance(out.size());
  std::smatch match;
  for (size_t count = 0; std::regex_search(out, match, varReg()); ++count) {
    std::string reference = match.str();
    std::string path = reference;
    std::erase(path, '{');
    std::erase(path, '}');
    auto start = static_cast<size_t>(match.position());
    if (provenance.producedBy(path, start, reference.size()))
      throw rt::Error("[MyMath]参数引用自身: {" + path + "} 在 " + text);
    if (count >= kMaxReplacements) throw rt::Error("[MyMath]参数展开次数过多: " + text);
    std::string value = common::center::ParaCenter::getValue(path).toString();
    out.replace(start, reference.size(), value);
    provenance.replace(start, reference.size(), value.size(), path);
  }
  return out;
}

double MyMath::exp(const std::string& text) {
  std::string expr = checkStringVar(Paster::replace(text, " ", ""));
  auto tokens = parser().parse(expr);
  if (!parser().success) throw rt::Error(parser().errormsg + " exp:" + expr);
  return parser::Parser::eval(tokens);
}

}  // namespace vfw::utils::math
