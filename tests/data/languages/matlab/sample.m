classdef Thermostat < handle
    % THERMOSTAT  Keeps a room between two temperatures.
    %   t = Thermostat(18, 22) switches the heater on below 18 degrees
    %   and off above 22.  A 'quoted' word in a comment stays comment.

    properties (Access = private)
        Low (1,1) double = 18
        High (1,1) double = 22
        HeaterOn logical = false
    end

    properties
        Log = {}
    end

    events
        Switched
    end

    methods
        function obj = Thermostat(low, high)
            if nargin < 2
                error('Thermostat:args', 'Give a low and a high temperature.');
            elseif low >= high
                error("Thermostat:range", "Low (%g) must be below high (%g).", low, high);
            end
            obj.Low = low;
            obj.High = high;
        end

        function update(obj, reading)
            %UPDATE  Switch the heater for a new temperature reading.
            previous = obj.HeaterOn;
            if reading < obj.Low
                obj.HeaterOn = true;
            elseif reading > obj.High
                obj.HeaterOn = false;
            end
            if previous ~= obj.HeaterOn
                obj.Log{end+1} = sprintf('%s: heater %s at %.1f', ...
                    datestr(now), onOff(obj.HeaterOn), reading);
                notify(obj, 'Switched');
            end
        end
    end
end

function s = onOff(flag)
    if flag
        s = 'on';
    else
        s = "off";
    end
end

%{
A block comment: everything up to the closing line is comment,
including 'quotes' and "double quotes".
%}

%% Simulate a day
readings = 20 + 3 * sin(linspace(0, 2*pi, 48)) + 0.5 * randn(1, 48);
t = Thermostat(19.5, 21.5);
for k = 1:numel(readings)
    t.update(readings(k));
end

% Transposes are no strings: a', b.', x(1,:)' and [1 2 3]'.
a = magic(3);
b = a';
c = a.';
d = [1 2 3]';
e = a(1, :)';

values = [0, 42, 3.14, 1e-3, 2.5e+10, .5, 1i, 0x1F];
item2 = values(2);
names = {'it''s', "say ""hi""", 'plain'};
total = sum(values(values > 1)) ...  the rest of this line is a comment
    + 1;

switch class(values)
    case {'double', 'single'}
        kind = 'floating';
    otherwise
        kind = 'other';
end

try
    x = undefined_function(1);
catch err
    fprintf('%s\n', err.message);
end

parfor i = 1:4
    squares(i) = i^2;
end

while total > 100
    total = total / 2;
end

fprintf("total %g, kind %s, %d log entries\n", total, kind, numel(t.Log));
