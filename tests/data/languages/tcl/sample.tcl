#!/usr/bin/env tclsh
# Greets everyone on the list.
proc greet {names} {
    foreach name $names {
        if {[string length $name] > 0} {
            puts "Hello, $name! \"quoted\" # not a comment"
        }
    }
    return [llength $names]
}
set count [greet {Ada Grace}]
puts "greeted $count"
