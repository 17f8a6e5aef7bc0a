package p

import _ "m\x61th"
import _ "fm\u0074"
import _ "\151o"
