#pragma once
// Runs the language server on two file descriptors (standard input and output) until the
// client sends "exit" or closes its end.

namespace qm::lsp {

// The process's exit status: 0 after "shutdown" and "exit", 1 otherwise.
int Serve(int in, int out);

}  // namespace qm::lsp
