; A string length, a byte copy and a tiny boot sector, written to exercise the NASM words file.
; A comment keeps "quotes", 'apostrophes' and %define as they are.

%include "macros.inc"
%define BUFFER_SIZE 4096
%define ARG(n) [rbp + 16 + 8 * (n)]
%assign counter 0

%macro PROLOGUE 1
    push    rbp
    mov     rbp, rsp
    sub     rsp, %1
%endmacro

%macro EPILOGUE 0
    mov     rsp, rbp
    pop     rbp
    ret
%endmacro

%ifdef DEBUG
    %warning "debug build"
%elif BUFFER_SIZE > 8192
    %error "buffer too large"
%endif

bits 64
default rel

section .data
    greeting    db  "Hello, world!", 10, 0
    quoted      db  'It''s a "mixed" string; not a comment', 0
    escaped     db  `tab\there\n`, 0
    table       dw  0x1234, 0ABCDh, 1010_0101b, 777q, 0o17, 0b1100
    pi          dq  3.14159
    big         dd  1.5e3
    len         equ $ - greeting

section .bss
    buffer      resb BUFFER_SIZE
    words       resw 16
    pointers    resq 8

section .text
global strlen, copy_bytes
extern printf

; size_t strlen(const char *s)
strlen:
    xor     eax, eax
.loop:
    cmp     byte [rdi + rax], 0
    je      .done
    inc     rax
    jmp     short .loop
.done:
    ret

; void copy_bytes(void *dst, const void *src, size_t n)
copy_bytes:
    PROLOGUE 32
    mov     rcx, rdx
    test    rcx, rcx
    jz      .out
.next:
    mov     al, BYTE [rsi]
    mov     [rdi], al
    add     rsi, 1
    add     rdi, 1
    dec     rcx
    jnz     .next
.out:
    EPILOGUE

%macro SAVE_REGS 0
    push    rbx
    push    r12
    push    r13
%%again:
    dec     r13d
    jnz     %%again
%endmacro

vector_add:
    movdqu  xmm0, [rdi]
    movdqu  xmm1, [rsi]
    paddd   xmm0, xmm1
    vmovdqu ymm2, yword [rdx]
    movdqu  oword [rdi], xmm0
    mov     qword [rsp + 8], r8
    mov     dword [rsp + 4], r9d
    mov     word [rsp + 2], r10w
    mov     byte [rsp], r11b
    lea     rax, [rel greeting]
    call    printf wrt ..plt
    ret

struc point
    .x:     resd 1
    .y:     resd 1
endstruc

origin:
    istruc point
        at point.x, dd 0
        at point.y, dd 0
    iend

section .boot
bits 16
org 0x7C00

boot:
    cli
    xor     ax, ax
    mov     ds, ax
    mov     es, ax
    mov     ss, ax
    mov     sp, 0x7C00
    sti
    mov     si, message
.print:
    lodsb
    or      al, al
    jz      .halt
    mov     ah, 0Eh             ; teletype output
    int     10h
    jmp     .print
.halt:
    hlt
    jmp     $

message     db  "Booting; please wait...", 13, 10, 0
            times 510 - ($ - $$) db 0
            dw  0xAA55

%rep 4
    nop
%assign counter counter + 1
%endrep
    db "unterminated string at the end
