#!/usr/bin/octave-cli
## -*- texinfo -*-
## @deftypefn {} {[@var{m}, @var{s}] =} running_stats (@var{x}, @var{w})
## Mean and standard deviation of @var{x} over a sliding window of @var{w}.
## A "# inside a comment" stays comment.
## @end deftypefn

function [m, s] = running_stats (x, w)
  if (nargin < 2)
    print_usage ();
  endif
  if (! isvector (x) || ! isnumeric (x))
    error ("running_stats: X must be a numeric vector");
  endif

  n = numel (x);
  m = zeros (size (x));
  s = zeros (size (x));
  for k = 1:n
    lo = max (1, k - w + 1);
    window = x(lo:k);
    m(k) = mean (window);
    s(k) = std (window);
  endfor
endfunction

function out = describe (values)
  % Percent comments work too, and 'single' quotes make strings.
  out = struct ('count', numel (values), 'total', sum (values(:)));
  out.label = sprintf ('%d values, sum %g', out.count, out.total);
  names = {"alpha", "beta", 'it''s quoted'};
  out.first = names{1};
endfunction

function r = transpose_demo (a)
  ## An apostrophe after a name, a bracket or a dot is a transpose, not a string.
  b = a';
  c = a.';
  d = [1 2 3]';
  e = a(1, :)';
  r = b * c + d' * e;
endfunction

%% A cell of a script
data = [3.5, 4.25, 1e3, 2.5e-2, 0x1F, .5, 10];
item2 = data(2);
[m, s] = running_stats (data, 3);
printf ("mean %.2f, deviation %.2f\n", m(end), s(end));
disp (['tab:' "\t" 'done']);

x = linspace (0, 2*pi, 100);
y = sin (x) .* exp (-x / 3);
if (any (isnan (y)))
  warning ("NaN in y");
elseif (all (y == 0))
  disp ("flat");
else
  fprintf ("peak %g at %g\n", max (y), x(find (y == max (y), 1)));
end

switch (class (data))
  case {"double", "single"}
    kind = "floating";
  case "char"
    kind = "text";
  otherwise
    kind = "other";
endswitch

count = 0;
while (count < 3)
  count++;
endwhile

do
  count--;
until (count <= 0)

try
  value = describe (data);
catch err
  disp (err.message);
end_try_catch

unwind_protect
  fid = fopen ("results.txt", "w");
  fprintf (fid, "%s\n", value.label);
unwind_protect_cleanup
  fclose (fid);
end_unwind_protect

persistent calls
global verbose
verbose = true;
note = "a # in a string is no comment";
