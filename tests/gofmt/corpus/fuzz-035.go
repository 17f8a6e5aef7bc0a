/mt"
	"io"
	"net/http"
	trs"ings"
)

var _nt{}
}
