#!/usr/bin/perl
# tools/fuzz-seeds.pl OUT_DIR ROOT: writes the fuzzer's seed corpus, one script
# per file, from the project's own scripts: the demo's levels, the benchmark
# programs, the ```vok examples of the docs and the scripts inside the tests'
# C++ string literals (adjacent literals joined, escapes decoded; a fragment
# without a main() is also given one around it).
use strict;
use warnings;

my ($out, $root) = @ARGV;
die "usage: $0 OUT_DIR ROOT\n" unless defined $root;
mkdir $out;

my %seen;
my $count = 0;
sub seed {
    my ($text) = @_;
    return if $seen{$text}++;
    open(my $file, '>:raw', sprintf("%s/seed-%04d", $out, $count++)) or die "$out: $!\n";
    print $file $text;
    close $file;
}

sub slurp {
    my ($path) = @_;
    open(my $file, '<:raw', $path) or die "$path: $!\n";
    local $/;
    return <$file>;
}

my %escapes = (n => "\n", r => "\r", t => "\t", '0' => "\0", '\\' => '\\', '"' => '"', "'" => "'", '?' => '?');
sub decode {
    my ($body) = @_;
    $body =~ s/\\(x[0-9A-Fa-f]{1,2}|[0-7]{1,3}|.)/
        my $e = $1;
        $e =~ m{^x(.+)} ? chr(hex $1) : $e =~ m{^[0-7]+$} ? chr(oct $e) : ($escapes{$e} \/\/ $e)/ge;
    return $body;
}

seed(slurp($_)) for glob("$root/game/levels/level*/script.txt");
seed(slurp($_)) for glob("$root/bench/programs/*.vok");
for my $doc (glob("$root/docs/*.md")) {
    my $text = slurp($doc);
    seed($1) while $text =~ /```vok\n(.*?)```/gs;
}
for my $test (glob("$root/tests/*/*.cpp")) {
    my $text = slurp($test);
    # A run of string literals with only white space between them.
    while ($text =~ /((?:"(?:[^"\\\n]|\\.)*"\s*)+)/g) {
        my $run = $1;
        my $script = '';
        $script .= decode($1) while $run =~ /"((?:[^"\\\n]|\\.)*)"/g;
        next if length($script) < 10 || $script !~ /\(/;
        seed($script);
        seed("int main() {\r\n$script\r\n}\r\n") if $script !~ /main\s*\(/i;
    }
}
print "$count seeds in $out\n";
