n = 0
return function() n = n + 1 end, function() error("boom") end, 5, nil, function() while true do end end