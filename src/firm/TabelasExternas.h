#pragma once

#include <QString>

namespace xbase {
class Error;
}

// The outside program's tables as the firm's services report on them.
namespace TabelasExternas {

// What could not be read, in the user's language: the table, column and value concerned.
QString DescreveErro(const xbase::Error &erro);

} // namespace TabelasExternas
