#pragma once

#include <QString>

#include <exception>

namespace xbase {
class Error;
}

// The outside program's tables as the firm's services report on them.
namespace TabelasExternas {

// What could not be read, in the user's language: the table, column and value concerned.
QString DescreveErro(const xbase::Error &erro);

// Why a read stopped, in the user's language, whatever layer threw: the outside program's tables
// by their error kind, the program's own files as the text table words the database layer's causes.
QString DescreveFalha(const std::exception &erro);

} // namespace TabelasExternas
