/* The static program's code in two parts: what a dialogue runs, first, with the C library; and
   behind it, in its own output section, the code that a dialogue never runs: the forms for
   scripts (the arguments, the options, the filter and its fields), the formats beyond the
   result text, the failure reports, and the unwinder, which runs only when something is thrown.
   A file's pages are mapped 64 KiB at a time when the first of them is touched, so code that sits
   between what a dialogue runs costs every start its pages; gathered here, it stays unmapped.
   Only the order changes: every function is still in the program. This augments the linker's
   own script (INSERT). */
SECTIONS
{
  .text.rarely_run :
  {
    *:conversion_arguments.cpp.o(.text .text.*)
    *:conversion_options.cpp.o(.text .text.*)
    *:conversion_filter.cpp.o(.text .text.*)
    *:line_fields.cpp.o(.text .text.*)
    *:number_checks.cpp.o(.text .text.*)
    *:degree_notation.cpp.o(.text .text.*)
    *:format_fixed.cpp.o(.text .text.*)
    *:format_degrees.cpp.o(.text .text.*)
    *:big_integer.cpp.o(.text .text.*)
    *:wide_scaled.cpp.o(.text .text.*)
    *:failure_report.cpp.o(.text .text.*)
    *:processor_fault.cpp.o(.text .text.*)
    *:floating_point_failure.cpp.o(.text .text.*)
    *:io_failure.cpp.o(.text .text.*)
    *:text_builder.cpp.o(.text .text.*)
    *:linux_error_codes.cpp.o(.text .text.*)
    *libgcc_eh.a:*(.text .text.*)
  }
}
INSERT AFTER .text;
