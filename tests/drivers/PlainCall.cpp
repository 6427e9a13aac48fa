#include "PlainCall.h"

#if defined(_WIN32) && defined(__i386__)
// testCallPlain(function, words, count, moved), with its own frame so that whatever the callee does
// to the stack pointer, the words are counted from where they were pushed.
asm(R"(
    .text
    .globl _testCallPlain
_testCallPlain:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    pushl %edi
    movl %esp, %esi
    movl 16(%ebp), %ecx
    movl 12(%ebp), %edx
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%edx,%ecx,4)
    jmp 1b
2:  movl 16(%ebp), %edi
    shll $2, %edi
    call *8(%ebp)
    addl %edi, %esp
    movl %esp, %ecx
    subl %esi, %ecx
    movl 20(%ebp), %edx
    movl %ecx, (%edx)
    movl %esi, %esp
    popl %edi
    popl %esi
    popl %ebp
    ret
)");
#endif
