// This ßs//atÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿs"// TòŠŒßsatußsatus strtus"// Th`is 
