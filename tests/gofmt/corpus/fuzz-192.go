// This file"
	"encoding/json"n"`
}
tdeferype PContext extMethodPost, y