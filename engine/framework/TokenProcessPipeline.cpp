#include "framework/TokenProcessPipeline.h"

#include <memory>

#include "framework/CommentBreaker.h"
#include "framework/Position.h"
#include "framework/TokenBareIndent.h"
#include "framework/TokenContext.h"

namespace qm {

namespace {
template <typename T>
std::unique_ptr<TTokenProcessor> Stage() {
    return std::make_unique<T>();
}
}  // namespace

// Read top to bottom: each stage pulls from the one above it; the writer pulls from the last.
// A position stage stands in front of every stage that reads columns or line numbers.
TTokenProcessPipeline::TTokenProcessPipeline() {
    AddProcessor(Stage<TTokenContext>());     //  1
    AddProcessor(Stage<TTokenBareIndent>());  //  2
    AddProcessor(Stage<TCommentBreaker>());   //  3
    // obfuscation                               4-10
    // capitalisation and replacement           11-13
    // uses-clause editing                      14-16
    // tabs and line-ending characters          17-19
    AddProcessor(Stage<TPosition>());  // 20
    // line returns                             21
    AddProcessor(Stage<TPosition>());  // 22
    // line returns and block styles            23-30
    // spacing                                  31-35
    AddProcessor(Stage<TPosition>());  // 36
    // line breaking                            37
    AddProcessor(Stage<TPosition>());  // 38
    // indentation: procedures                  39
    AddProcessor(Stage<TPosition>());  // 40
    // indentation: globals                     41
    AddProcessor(Stage<TPosition>());  // 42
    // indentation: uses clause                 43
    AddProcessor(Stage<TPosition>());  // 44
    // indentation: class definitions           45
    AddProcessor(Stage<TPosition>());  // 46
    // alignment: assignments                   47
    AddProcessor(Stage<TPosition>());  // 48
    // alignment: constants                     49
    AddProcessor(Stage<TPosition>());  // 50
    // alignment: type definitions              51
    AddProcessor(Stage<TPosition>());  // 52
    AddProcessor(Stage<TPosition>());  // 53
    // alignment: comments                      54
    AddProcessor(Stage<TPosition>());  // 55
    // warnings                                 56-60
}

}  // namespace qm
